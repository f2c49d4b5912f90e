#pragma once
// The way other windows open the text editor: on a file (optionally at a
// line) or on a new text filled with lines, always modally.
#include <QString>
#include <QStringList>

class QWidget;

enum class TMemoStyler { msDefault, msHTML, msXML, msSQL, msPHP, msPAS, msCSS, msCS, msJS };

class TKVTextEditor {
public:
    TKVTextEditor() = default;
    TKVTextEditor(const TKVTextEditor &) = delete;
    TKVTextEditor &operator=(const TKVTextEditor &) = delete;

    QString FileName;
    QStringList Content;
    TMemoStyler MemoStyler = TMemoStyler::msDefault;
    // Line (from 1) on which the cursor is put; 0 = none.
    int StartLine = 0;

    // The extension that chooses the colouring of a styler.
    static QString StylerToExtension(TMemoStyler styler);

    void Showmodal(const QString &fileName);
    void Show(const QString &fileName);
    void Showmodal();
    void Show();
    // A new text filled with the lines (copied, not taken over).
    void Showmodal(const QStringList &slContent, TMemoStyler styler);
    void Show(const QStringList &slContent);

    QWidget *Parent = nullptr;

private:
    void run();
};
