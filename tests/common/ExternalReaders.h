// Independent readers of the files the program writes, run as child processes by the tests:
// libwmf's wmf2svg for metafiles and Debian's python3-ezdxf for DXF. Each answers "absent"
// when its package is not installed, so the test can skip.
#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

namespace readers {

// A Python that can import ezdxf; empty when none.
inline QString PythonWithEzdxf()
{
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")})
        if (QProcess::execute(candidate, {"-c", "import ezdxf"}) == 0) return candidate;
    return {};
}

// What ezdxf's audit of a DXF file found; error holds the reader's complaint when it failed.
struct DxfAudit {
    int errors = -1, fixes = -1, entities = -1;
    QString error;
};

// Null when python3-ezdxf is not installed.
inline std::optional<DxfAudit> AuditDxf(const QString& path)
{
    const QString python = PythonWithEzdxf();
    if (python.isEmpty()) return std::nullopt;
    QProcess p;
    p.start(python, {"-c",
                     "import sys, ezdxf\n"
                     "doc = ezdxf.readfile(sys.argv[1])\n"
                     "a = doc.audit()\n"
                     "print(len(a.errors), len(a.fixes), len(doc.modelspace()))\n",
                     path});
    DxfAudit a;
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        a.error = QString::fromLocal8Bit(p.readAllStandardError());
        return a;
    }
    const QStringList parts = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().split(' ');
    if (parts.size() != 3) {
        a.error = parts.join(' ');
        return a;
    }
    a.errors = parts[0].toInt(), a.fixes = parts[1].toInt(), a.entities = parts[2].toInt();
    return a;
}

// Converts a metafile to SVG with wmf2svg: the SVG text, an empty string when the reader failed,
// null when libwmf-bin is not installed.
inline std::optional<QByteArray> WmfToSvg(const QString& wmf, const QString& svg)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (tool.isEmpty()) return std::nullopt;
    QProcess p;
    p.start(tool, {QStringLiteral("-o"), svg, wmf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QByteArray();
    QFile f(svg);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Standard output of a tool (pdfinfo, pdftotext ...); null when it is not installed.
inline std::optional<QString> RunTool(const QString& name, const QStringList& args)
{
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty()) return std::nullopt;
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace readers
