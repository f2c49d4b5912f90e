#pragma once
// "Editor de Texto": a small editor with colouring chosen by the file
// extension, find and replace, go to line and printing. Files keep their own
// encoding (Windows-1252, UTF-8, UTF-8 with byte-order mark) and line ends, so
// saving changes no byte that was not edited.
#include "framework/ui/kv_frm_form.h"

#include <QDialog>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextDocument>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QStatusBar;
class QToolBar;

// The colouring of the editor's text.
enum class TKVEditorStyler { esPlain, esHTML, esXML, esSQL, esPascal, esJavaScript, esCSS, esCSharp };

// By extension, upper-cased with its '.' removed: HTML, XML, SQL and PHP (SQL),
// PAS, JS, CSS, CS; any other gets no colouring.
TKVEditorStyler EditorStylerOfExtension(const QString &extension);

class TKVSyntaxHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit TKVSyntaxHighlighter(QTextDocument *document);
    void SetStyler(TKVEditorStyler styler);
    TKVEditorStyler Styler() const { return m_styler; }

protected:
    void highlightBlock(const QString &text) override;

private:
    struct Rule {
        QRegularExpression pattern;
        QTextCharFormat format;
    };
    void addRule(const QString &pattern,
                 const QTextCharFormat &format,
                 QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption);
    void addKeywords(const QStringList &words, bool caseInsensitive);
    // The comment kind whose opening marker comes first at or after from, and where; -1 and -1 for none.
    void firstOpening(const QString &text, int from, int &kind, int &start) const;

    TKVEditorStyler m_styler = TKVEditorStyler::esPlain;
    std::vector<Rule> m_rules;
    // Comments that may span lines: start and end markers.
    std::vector<std::pair<QRegularExpression, QRegularExpression>> m_blockComments;
    QTextCharFormat m_commentFormat;
};

// How a file's text is stored, kept so that it is saved the same way.
enum class TKVTextEncoding { teAnsi, teUtf8, teUtf8Bom };

class TKVFrmTextEditorFind;

class TKVFrmTextEditor : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TKVFrmTextEditor(QWidget *parent = nullptr);
    ~TKVFrmTextEditor() override;

    // The open file; "new.txt" for a new text.
    QString fileName;
    // Lines appended after loading (not owned); may be null.
    const QStringList *Content = nullptr;
    // Extension that chooses the colouring of Content.
    QString Extensao;
    // Line (from 1) on which the cursor is put after opening; 0 = none.
    int StartLine = 0;

    // The file dialogs' filter.
    static QString FileFilter();
    // Largest file Abrir loads (5 MiB).
    static constexpr qint64 MaxFileSize = 5120LL * 1024;

    // Commands of the menus and the tool bar.
    void Novo();
    void Abrir();
    void Fechar();
    bool Salvar();
    bool SalvarComo();
    void Imprimir();
    void Localizar();
    void Substituir();
    void IrParaLinha();
    void Sobre();

    // Loads the file as the window shows it (missing file: message, editing
    // stays off). Returns true when loaded.
    bool OpenFile(const QString &name);
    // Writes the text to name in the text's encoding and line ends, replacing
    // the file only once everything is written. Returns true when saved.
    bool SaveToFile(const QString &name);
    // Prints the text (no page or line numbers).
    void Print(QPrinter &printer);

    // Searching downwards from the cursor; the match is selected.
    bool FindNext(const QString &text, QTextDocument::FindFlags flags = {});
    // Replaces the selection when it is a match, then finds the next one.
    bool ReplaceNext(const QString &text, const QString &replacement, QTextDocument::FindFlags flags = {});
    // Replaces every match from the cursor down; returns how many.
    int ReplaceAll(const QString &text, const QString &replacement, QTextDocument::FindFlags flags = {});
    // Cursor at the start of line (from 1), memo focused.
    void GoToLine(int line);

    bool Editing() const { return m_editing; }
    int LineCount() const;
    TKVTextEncoding Encoding() const { return m_encoding; }
    TKVEditorStyler Styler() const;
    QString CursorPanelText() const;
    QString FilePanelText() const;
    QAction *Action(const QString &objectName) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *addCommand(const QString &name,
                        const QString &caption,
                        const QKeySequence &shortcut,
                        const QString &image,
                        std::function<void()> run,
                        bool needsText = false);
    void setEditing(bool on);
    void colourBy(const QString &extension);
    void updateCursorPanel();
    void showFileName();
    TKVFrmTextEditorFind *findDialog(bool replace);

    bool m_editing = false;
    bool m_shown = false;
    TKVTextEncoding m_encoding = TKVTextEncoding::teAnsi;
    QString m_lineEnd = QStringLiteral("\r\n");
    QLabel *m_cursorPanel = nullptr;
    QLabel *m_filePanel = nullptr;
    QToolBar *m_toolBar = nullptr;
    std::vector<QAction *> m_needText;
    TKVFrmTextEditorFind *m_find = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    TKVSyntaxHighlighter *m_highlighter = nullptr;
};

// The editor's find and find-and-replace box (not modal).
class TKVFrmTextEditorFind : public QDialog {
    Q_OBJECT
public:
    explicit TKVFrmTextEditorFind(TKVFrmTextEditor *editor);
    // Shows the box with the text to find (the one typed before when empty) focused.
    void Abrir(const QString &texto);
    void SetReplaceMode(bool replace);
    QTextDocument::FindFlags Flags() const;

private:
    void notFound();
    TKVFrmTextEditor *m_editor;
    QLabel *m_replaceLabel = nullptr;
    QLineEdit *m_edtLocalizar = nullptr;
    QLineEdit *m_edtSubstituir = nullptr;
    QCheckBox *m_chkMaiusculas = nullptr;
    QCheckBox *m_chkPalavraInteira = nullptr;
    QPushButton *m_btnLocalizar = nullptr;
    QPushButton *m_btnSubstituir = nullptr;
    QPushButton *m_btnSubstituirTudo = nullptr;
};
