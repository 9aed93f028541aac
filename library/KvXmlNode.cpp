// The small ordered XML tree: reading and writing on Qt's stream classes.
#include "library/KvXmlNode.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// Holds XML as a tree in which each node owns its children and points back to its parent without
// owning it. Parsing follows the stream reader's tokens with a current-node pointer, down on a
// start tag and up on an end tag, and builds a separate tree that replaces the old one only on
// success. Writing walks the tree recursively. Lookups compare the literal qualified name, prefix
// included, so "tns:A" and "A" are different names.
bool TKvXmlNode::HasAttribute(const QString& name) const
{
    for (const auto& a : FAttributes)
        if (a.first == name)
            return true;
    return false;
}

QString TKvXmlNode::AttributeByName(const QString& name, const QString& fallback) const
{
    for (const auto& a : FAttributes)
        if (a.first == name)
            return a.second;
    // The fallback is for an absent attribute only; one that is present but empty returns its
    // empty value.
    return fallback;
}

void TKvXmlNode::SetAttribute(const QString& name, const QString& value)
{
    for (auto& a : FAttributes)
        if (a.first == name) {
            // Overwriting in place keeps the attribute's position and keeps names unique within
            // the node.
            a.second = value;
            return;
        }
    FAttributes.append({name, value});
}

TKvXmlNode* TKvXmlNode::NodeNew(const QString& name)
{
    auto node = std::make_unique<TKvXmlNode>(name);
    node->FParent = this;
    FChildren.push_back(std::move(node));
    // The node itself lives on the heap, so this pointer stays valid when later additions make the
    // vector reallocate.
    return FChildren.back().get();
}

TKvXmlNode* TKvXmlNode::NodeByName(const QString& name) const
{
    for (const auto& c : FChildren)
        if (c->FName == name)
            return c.get();
    return nullptr;
}

TKvXmlNode* TKvXmlNode::FindNode(const QString& name) const
{
    for (const auto& c : FChildren) {
        if (c->FName == name)
            return c.get();
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over a second child that matches directly.
        if (TKvXmlNode* found = c->FindNode(name))
            return found;
    }
    return nullptr;
}

bool TKvXmlDocument::ReadFromString(const QString& text, QString& error)
{
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    std::unique_ptr<TKvXmlNode> root;
    TKvXmlNode* current = nullptr;
    // The tree is walked recursively: deeper documents are refused rather than risk the stack.
    constexpr int kMaxDepth = 256;
    int depth = 0;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // Checked before the node is made: level 256 is accepted, level 257 ends the parse and
            // leaves the existing tree untouched.
            if (++depth > kMaxDepth) {
                error = QStringLiteral("Elements nested too deeply");
                return false;
            }
            TKvXmlNode* node;
            if (!current) {
                // current is null both before the first start tag and after the root has closed;
                // root tells the two cases apart.
                if (root) {
                    error = QStringLiteral("More than one root element");
                    return false;
                }
                root = std::make_unique<TKvXmlNode>(reader.qualifiedName().toString());
                node = root.get();
            } else {
                node = current->NodeNew(reader.qualifiedName().toString());
            }
            // Without namespace processing the declarations are ordinary attributes, in source order.
            for (const QXmlStreamNamespaceDeclaration& ns : reader.namespaceDeclarations()) {
                const QString prefix = ns.prefix().toString();
                node->SetAttribute(prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix,
                                   ns.namespaceUri().toString());
            }
            for (const QXmlStreamAttribute& a : reader.attributes())
                node->SetAttribute(a.qualifiedName().toString(), a.value().toString());
            current = node;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            current = current ? current->Parent() : nullptr;
        } else if (token == QXmlStreamReader::Characters && current && !reader.isWhitespace()) {
            // Character data can arrive in several tokens, for instance on both sides of a child
            // element, so it is appended. Skipping whitespace-only tokens keeps the writer's
            // indentation out of the node text.
            current->SetText(current->Text() + reader.text().toString());
        }
    }
    // atEnd is also true after a parse error, so leaving the loop does not yet mean success.
    if (reader.hasError()) {
        error = QStringLiteral("%1 (line %2, column %3)")
                    .arg(reader.errorString())
                    .arg(reader.lineNumber())
                    .arg(reader.columnNumber());
        return false;
    }
    if (!root) {
        error = QStringLiteral("No root element");
        return false;
    }
    // This frees the previous tree; node pointers taken from it earlier are invalid from here on.
    FRoot = std::move(root);
    return true;
}

namespace {

void writeNode(QXmlStreamWriter& w, const TKvXmlNode& node)
{
    w.writeStartElement(node.Name());
    for (const auto& a : node.Attributes())
        w.writeAttribute(a.first, a.second);
    // Text goes out ahead of the children, so the position of text between child elements is not
    // kept.
    if (!node.Text().isEmpty())
        w.writeCharacters(node.Text());
    for (int i = 0; i < node.ChildCount(); ++i)
        writeNode(w, *node.Child(i));
    w.writeEndElement();
}

}  // namespace

QString TKvXmlDocument::WriteToString() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&buffer);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    writeNode(w, *FRoot);
    w.writeEndDocument();
    buffer.close();
    return QString::fromUtf8(bytes);
}
