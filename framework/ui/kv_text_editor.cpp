/*
 * Opens the text editor window modally on behalf of other windows. The overloads only set the
 * public fields, and run() copies them into a fresh window each time. Fields an overload does not
 * set, such as StartLine, keep their value from earlier use.
 */
#include "framework/ui/kv_text_editor.h"

#include "framework/ui/kv_frm_text_editor.h"

QString TKVTextEditor::StylerToExtension(TMemoStyler styler)
{
    switch (styler) {
    case TMemoStyler::msDefault:
        return QStringLiteral("txt");
    case TMemoStyler::msHTML:
        return QStringLiteral("html");
    case TMemoStyler::msXML:
        return QStringLiteral("Xml");
    case TMemoStyler::msSQL:
        return QStringLiteral("SQL");
    case TMemoStyler::msPHP:
        return QStringLiteral("php");
    case TMemoStyler::msPAS:
        return QStringLiteral(".pas");
    case TMemoStyler::msCSS:
        return QStringLiteral("css");
    case TMemoStyler::msCS:
        return QStringLiteral("cs");
    case TMemoStyler::msJS:
        return QStringLiteral("js");
    }
    // Reached only for a value outside the enumeration.
    return QStringLiteral("txt");
}

void TKVTextEditor::run()
{
    TKVFrmTextEditor window(Parent);
    window.fileName = FileName;
    // Passed by pointer, so the window works on this object's own list, which must stay alive
    // until exec() returns.
    window.Content = &Content;
    window.StartLine = StartLine;
    window.Extensao = StylerToExtension(MemoStyler);
    window.exec();
}

void TKVTextEditor::Showmodal(const QString &fileName)
{
    FileName = fileName;
    run();
}

void TKVTextEditor::Show(const QString &fileName) { Showmodal(fileName); }

void TKVTextEditor::Showmodal() { run(); }

void TKVTextEditor::Show() { run(); }

void TKVTextEditor::Showmodal(const QStringList &slContent, TMemoStyler styler)
{
    // Cleared so that a file name from an earlier call does not reach the new text.
    FileName.clear();
    Content = slContent;
    MemoStyler = styler;
    run();
}

void TKVTextEditor::Show(const QStringList &slContent) { Showmodal(slContent, TMemoStyler::msDefault); }
