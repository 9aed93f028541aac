// A small ordered XML tree: elements with literal qualified names, attributes in insertion order
// and text; parsed with QXmlStreamReader (no namespace processing) and written with QXmlStreamWriter.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

class TKvXmlNode {
public:
    explicit TKvXmlNode(const QString& name = QString()) : FName(name) {}

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    const QString& Text() const { return FText; }
    void SetText(const QString& text) { FText = text; }
    TKvXmlNode* Parent() const { return FParent; }

    // Attributes keep the order in which they were first set.
    const QList<QPair<QString, QString>>& Attributes() const { return FAttributes; }
    bool HasAttribute(const QString& name) const;
    QString AttributeByName(const QString& name, const QString& fallback = QString()) const;
    void SetAttribute(const QString& name, const QString& value);

    int ChildCount() const { return int(FChildren.size()); }
    TKvXmlNode* Child(int index) const { return FChildren[size_t(index)].get(); }
    TKvXmlNode* NodeNew(const QString& name);
    // First direct child with that name, or nullptr.
    TKvXmlNode* NodeByName(const QString& name) const;
    // First element of that name in the subtree below this node, in document order, or nullptr.
    TKvXmlNode* FindNode(const QString& name) const;

private:
    QString FName;
    QString FText;
    QList<QPair<QString, QString>> FAttributes;
    std::vector<std::unique_ptr<TKvXmlNode>> FChildren;
    TKvXmlNode* FParent = nullptr;
};

class TKvXmlDocument {
public:
    TKvXmlDocument() : FRoot(std::make_unique<TKvXmlNode>()) {}

    TKvXmlNode* Root() const { return FRoot.get(); }
    // Replaces the tree by the parsed text; false with a message when the text is no well-formed XML.
    bool ReadFromString(const QString& text, QString& error);
    // UTF-8 declaration, one element per line, two blanks of indent per level.
    QString WriteToString() const;

private:
    std::unique_ptr<TKvXmlNode> FRoot;
};
