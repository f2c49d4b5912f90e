/*
 * Edits a text file in its own window and saves it with the encoding and line ends it came with.
 * Loading detects both and keeps them beside the document, which holds plain lines; saving joins
 * the lines and encodes them from that remembered state. One flag tells whether a text is open,
 * and it governs the memo's visibility, the commands and the guards in the methods. The file
 * extension picks the colouring rules, which run line by line and carry open comments over in the
 * block state. The find box leaves the searching to the window.
 */
#include "framework/ui/kv_frm_text_editor.h"

#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_text_editor_go_to_line.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Placeholder name of a text that has no file yet. Salvar compares fileName with it to know that a
// name must be asked for; a full path ending in new.txt is not equal and is saved directly.
const QString kNewFile = QStringLiteral("new.txt");

// Accepts an extension with or without its dot and in either case: ".Pas " becomes "PAS", the form
// EditorStylerOfExtension compares with.
QString bareExtension(const QString &extension)
{
    QString e = extension.trimmed().toUpper();
    e.remove(QLatin1Char('.'));
    return e;
}

// Gives what follows the last dot: "a.b.sql" gives "sql". A name with no dot gives an empty
// string, which selects plain text.
QString extensionOf(const QString &name) { return QFileInfo(name).suffix(); }

QTextCharFormat charFormat(const QColor &colour, bool bold = false, bool italic = false)
{
    QTextCharFormat f;
    f.setForeground(colour);
    if (bold)
        f.setFontWeight(QFont::Bold);
    f.setFontItalic(italic);
    return f;
}

} // namespace

// Compares whole extensions, so "HTM" is plain text although "HTML" is not. PHP shares the SQL
// rules, and an empty or unknown extension ends in esPlain.
TKVEditorStyler EditorStylerOfExtension(const QString &extension)
{
    const QString e = bareExtension(extension);
    if (e == QLatin1String("HTML"))
        return TKVEditorStyler::esHTML;
    if (e == QLatin1String("XML"))
        return TKVEditorStyler::esXML;
    if (e == QLatin1String("SQL") || e == QLatin1String("PHP"))
        return TKVEditorStyler::esSQL;
    if (e == QLatin1String("PAS"))
        return TKVEditorStyler::esPascal;
    if (e == QLatin1String("JS"))
        return TKVEditorStyler::esJavaScript;
    if (e == QLatin1String("CSS"))
        return TKVEditorStyler::esCSS;
    if (e == QLatin1String("CS"))
        return TKVEditorStyler::esCSharp;
    return TKVEditorStyler::esPlain;
}

// ---------------------------------------------------------------------------
// Colouring

TKVSyntaxHighlighter::TKVSyntaxHighlighter(QTextDocument *document) : QSyntaxHighlighter(document)
{
    // Kept as a member because it serves two paths: line comments use it inside a rule, while
    // highlightBlock paints block comments with it directly.
    m_commentFormat = charFormat(QColor(0, 128, 0), false, true);
}

// Rules run in the order they are added, and setFormat replaces the earlier format, so the later
// rule wins where two overlap. Add keywords and numbers first, strings and line comments after
// them.
void TKVSyntaxHighlighter::addRule(const QString &pattern,
                                   const QTextCharFormat &fmt,
                                   QRegularExpression::PatternOptions options)
{
    m_rules.push_back({QRegularExpression(pattern, options), fmt});
}

// Joins the words into one alternation between word boundaries, so IN is coloured in "x IN (1)"
// but not inside MAIN. The words enter the pattern unescaped and must hold no characters that are
// special in a regular expression.
void TKVSyntaxHighlighter::addKeywords(const QStringList &words, bool caseInsensitive)
{
    addRule(QStringLiteral("\\b(") + words.join(QLatin1Char('|')) + QStringLiteral(")\\b"),
            charFormat(QColor(0, 0, 160), true),
            caseInsensitive ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
}

// Rebuilds the rules for one language and recolours the whole document. Both lists are emptied
// first, or the previous language's rules would stay in force. esPlain adds nothing, so the
// closing rehighlight just takes the old colours away.
void TKVSyntaxHighlighter::SetStyler(TKVEditorStyler styler)
{
    m_styler = styler;
    m_rules.clear();
    m_blockComments.clear();
    const QTextCharFormat number = charFormat(QColor(128, 0, 128));
    const QTextCharFormat text = charFormat(QColor(160, 0, 0));
    // The order of these calls matters: a pair's index in the list is the number stored as block
    // state while such a comment is open.
    const auto block = [this](const QString &start, const QString &end) {
        m_blockComments.emplace_back(QRegularExpression(start), QRegularExpression(end));
    };
    switch (styler) {
    case TKVEditorStyler::esPlain:
        break;
    case TKVEditorStyler::esHTML:
    case TKVEditorStyler::esXML:
        // The tag's opening with its name and its closing bracket are separate matches, so a tag
        // spread over several lines is still coloured.
        addRule(QStringLiteral("</?[A-Za-z_][\\w:.-]*|/?>|<\\?[\\w:-]*|\\?>"), charFormat(QColor(0, 0, 160), true));
        addRule(QStringLiteral("\\b[A-Za-z_][\\w:.-]*(?=\\s*=)"), charFormat(QColor(160, 0, 160)));
        // Follows the attribute rule on purpose: in href="x?a=1" the "a" before the equals sign
        // looks like an attribute too, and this rule paints it back as part of the string.
        addRule(QStringLiteral("\"[^\"]*\"|'[^']*'"), text);
        addRule(QStringLiteral("&[#\\w]+;"), number);
        block(QStringLiteral("<!--"), QStringLiteral("-->"));
        break;
    case TKVEditorStyler::esSQL:
        addKeywords({QStringLiteral("SELECT"),    QStringLiteral("FROM"),       QStringLiteral("WHERE"),
                     QStringLiteral("AND"),       QStringLiteral("OR"),         QStringLiteral("NOT"),
                     QStringLiteral("INSERT"),    QStringLiteral("INTO"),       QStringLiteral("VALUES"),
                     QStringLiteral("UPDATE"),    QStringLiteral("SET"),        QStringLiteral("DELETE"),
                     QStringLiteral("CREATE"),    QStringLiteral("ALTER"),      QStringLiteral("DROP"),
                     QStringLiteral("TABLE"),     QStringLiteral("INDEX"),      QStringLiteral("VIEW"),
                     QStringLiteral("PROCEDURE"), QStringLiteral("TRIGGER"),    QStringLiteral("BEGIN"),
                     QStringLiteral("END"),       QStringLiteral("JOIN"),       QStringLiteral("LEFT"),
                     QStringLiteral("RIGHT"),     QStringLiteral("INNER"),      QStringLiteral("OUTER"),
                     QStringLiteral("ON"),        QStringLiteral("GROUP"),      QStringLiteral("ORDER"),
                     QStringLiteral("BY"),        QStringLiteral("HAVING"),     QStringLiteral("AS"),
                     QStringLiteral("IS"),        QStringLiteral("NULL"),       QStringLiteral("IN"),
                     QStringLiteral("LIKE"),      QStringLiteral("BETWEEN"),    QStringLiteral("UNION"),
                     QStringLiteral("DISTINCT"),  QStringLiteral("PRIMARY"),    QStringLiteral("KEY"),
                     QStringLiteral("FOREIGN"),   QStringLiteral("REFERENCES"), QStringLiteral("COMMIT"),
                     QStringLiteral("ROLLBACK"),  QStringLiteral("CASE"),       QStringLiteral("WHEN"),
                     QStringLiteral("THEN"),      QStringLiteral("ELSE"),       QStringLiteral("IF"),
                     QStringLiteral("EXISTS")},
                    true);
        addRule(QStringLiteral("\\b\\d+(\\.\\d+)?\\b"), number);
        // A doubled quote counts as content, so 'it''s' is a single match.
        addRule(QStringLiteral("'(?:[^']|'')*'"), text);
        // Comes after keywords, numbers and strings, so that in "-- SELECT 1" the word and the
        // number end up in the comment format.
        addRule(QStringLiteral("--[^\\n]*"), m_commentFormat);
        block(QStringLiteral("/\\*"), QStringLiteral("\\*/"));
        break;
    case TKVEditorStyler::esPascal:
        addKeywords({QStringLiteral("begin"),     QStringLiteral("end"),       QStringLiteral("procedure"),
                     QStringLiteral("function"),  QStringLiteral("var"),       QStringLiteral("const"),
                     QStringLiteral("type"),      QStringLiteral("class"),     QStringLiteral("record"),
                     QStringLiteral("if"),        QStringLiteral("then"),      QStringLiteral("else"),
                     QStringLiteral("for"),       QStringLiteral("to"),        QStringLiteral("downto"),
                     QStringLiteral("do"),        QStringLiteral("while"),     QStringLiteral("repeat"),
                     QStringLiteral("until"),     QStringLiteral("case"),      QStringLiteral("of"),
                     QStringLiteral("with"),      QStringLiteral("try"),       QStringLiteral("except"),
                     QStringLiteral("finally"),   QStringLiteral("raise"),     QStringLiteral("unit"),
                     QStringLiteral("uses"),      QStringLiteral("interface"), QStringLiteral("implementation"),
                     QStringLiteral("program"),   QStringLiteral("nil"),       QStringLiteral("and"),
                     QStringLiteral("or"),        QStringLiteral("not"),       QStringLiteral("div"),
                     QStringLiteral("mod"),       QStringLiteral("private"),   QStringLiteral("public"),
                     QStringLiteral("protected"), QStringLiteral("published"), QStringLiteral("property"),
                     QStringLiteral("inherited"), QStringLiteral("array"),     QStringLiteral("string")},
                    true);
        // Hexadecimal such as $FF needs its own alternative, because the first one must begin with
        // a decimal digit.
        addRule(QStringLiteral("\\b\\d+(\\.\\d+)?\\b|\\$[0-9A-Fa-f]+"), number);
        addRule(QStringLiteral("'(?:[^']|'')*'"), text);
        addRule(QStringLiteral("//[^\\n]*"), m_commentFormat);
        // Braces become comment kind 0 and the parenthesis-star form kind 1. Each is closed by its
        // own end marker, so "*)" inside braces ends nothing.
        block(QStringLiteral("\\{"), QStringLiteral("\\}"));
        block(QStringLiteral("\\(\\*"), QStringLiteral("\\*\\)"));
        break;
    case TKVEditorStyler::esJavaScript:
    case TKVEditorStyler::esCSharp: {
        QStringList words{
            QStringLiteral("break"),  QStringLiteral("case"),     QStringLiteral("catch"),   QStringLiteral("class"),
            QStringLiteral("const"),  QStringLiteral("continue"), QStringLiteral("default"), QStringLiteral("do"),
            QStringLiteral("else"),   QStringLiteral("false"),    QStringLiteral("finally"), QStringLiteral("for"),
            QStringLiteral("if"),     QStringLiteral("in"),       QStringLiteral("new"),     QStringLiteral("null"),
            QStringLiteral("return"), QStringLiteral("switch"),   QStringLiteral("this"),    QStringLiteral("throw"),
            QStringLiteral("true"),   QStringLiteral("try"),      QStringLiteral("while")};
        // The two languages share the words above and the patterns below; they differ in these
        // extra words.
        if (styler == TKVEditorStyler::esJavaScript)
            words << QStringLiteral("function") << QStringLiteral("var") << QStringLiteral("let")
                  << QStringLiteral("typeof") << QStringLiteral("undefined") << QStringLiteral("instanceof")
                  << QStringLiteral("delete");
        else
            words << QStringLiteral("using") << QStringLiteral("namespace") << QStringLiteral("public")
                  << QStringLiteral("private") << QStringLiteral("protected") << QStringLiteral("internal")
                  << QStringLiteral("static") << QStringLiteral("void") << QStringLiteral("int")
                  << QStringLiteral("string") << QStringLiteral("bool") << QStringLiteral("double")
                  << QStringLiteral("decimal") << QStringLiteral("foreach") << QStringLiteral("override")
                  << QStringLiteral("virtual") << QStringLiteral("readonly") << QStringLiteral("struct")
                  << QStringLiteral("enum");
        // Case counts here, unlike in SQL and Pascal: "if" is coloured and "If" is not.
        addKeywords(words, false);
        addRule(QStringLiteral("\\b\\d+(\\.\\d+)?\\b"), number);
        // A backslash takes the next character with it, so the escaped quote in "a\"b" does not
        // end the string.
        addRule(QStringLiteral("\"(?:[^\"\\\\]|\\\\.)*\"|'(?:[^'\\\\]|\\\\.)*'"), text);
        addRule(QStringLiteral("//[^\\n]*"), m_commentFormat);
        block(QStringLiteral("/\\*"), QStringLiteral("\\*/"));
        break;
    }
    case TKVEditorStyler::esCSS:
        addRule(QStringLiteral("[\\w-]+(?=\\s*:)"), charFormat(QColor(160, 0, 160)));
        // Must follow the property rule. In "a:hover {" that rule takes "a" for a property, since
        // a colon follows; this one repaints it as a selector because a brace comes later on the
        // same line. The lookahead stops at a semicolon or another brace.
        addRule(QStringLiteral("[.#]?[A-Za-z_][\\w-]*(?=[^{};]*\\{)"), charFormat(QColor(0, 0, 160), true));
        addRule(QStringLiteral("#[0-9A-Fa-f]{3,6}\\b|\\b\\d+(\\.\\d+)?(px|pt|em|%)?"), number);
        addRule(QStringLiteral("\"[^\"]*\"|'[^']*'"), text);
        block(QStringLiteral("/\\*"), QStringLiteral("\\*/"));
        break;
    }
    rehighlight();
}

// Finds the comment that opens earliest at or after "from", whatever its kind. Both results are -1
// when there is none, which ends the loop in highlightBlock. At equal positions the kind listed
// first stays, because the comparison is strict.
void TKVSyntaxHighlighter::firstOpening(const QString &text, int from, int &kind, int &start) const
{
    kind = -1;
    start = -1;
    for (int k = 0; k < int(m_blockComments.size()); ++k) {
        const auto m = m_blockComments[size_t(k)].first.match(text, from);
        if (m.hasMatch() && (start < 0 || m.capturedStart() < start)) {
            start = int(m.capturedStart());
            kind = k;
        }
    }
}

// Colours one line in two passes: the rules first, then the block comments, which overwrite what
// the rules painted. Qt goes on to the following line when the block state changes, so opening a
// comment also recolours the lines below it.
void TKVSyntaxHighlighter::highlightBlock(const QString &text)
{
    for (const Rule &rule : m_rules) {
        auto it = rule.pattern.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), rule.format);
        }
    }
    // Block state: -1 outside a comment, else the index of the comment kind open at the line's end.
    setCurrentBlockState(-1);
    // A valid index left by the line above means that this line begins inside that comment, at
    // column 0. The upper bound guards the list access when the current language has fewer comment
    // kinds than the stored number asks for.
    int kind = previousBlockState();
    int start = 0;
    if (kind < 0 || kind >= int(m_blockComments.size())) {
        firstOpening(text, 0, kind, start);
    }
    // Example for Pascal: "a {b} (* c" first gives kind 0 at 2 with length 3. The search goes on
    // from 5 and finds kind 1 at 6, which has no end, so the remaining 4 characters are coloured
    // and state 1 passes to the next line.
    while (kind >= 0 && start >= 0) {
        const auto &markers = m_blockComments[size_t(kind)];
        const int from = start == 0 && previousBlockState() == kind
                             ? 0
                             : start + int(markers.first.match(text, start).capturedLength());
        const auto end = markers.second.match(text, from);
        int length;
        if (end.hasMatch()) {
            length = int(end.capturedEnd()) - start;
        } else {
            // An empty line inside a comment also comes here, with length 0, and so keeps the
            // comment open for the line after it.
            setCurrentBlockState(kind);
            length = int(text.length()) - start;
        }
        setFormat(start, length, m_commentFormat);
        if (!end.hasMatch())
            break;
        // The next comment on the same line.
        firstOpening(text, start + length, kind, start);
    }
}

// ---------------------------------------------------------------------------
// Find box

TKVFrmTextEditorFind::TKVFrmTextEditorFind(TKVFrmTextEditor *editor) : QDialog(editor), m_editor(editor)
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Localizar:"), this), 0, 0);
    m_edtLocalizar = new QLineEdit(this);
    m_edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    grid->addWidget(m_edtLocalizar, 0, 1);
    m_replaceLabel = new QLabel(QStringLiteral("Substituir por:"), this);
    grid->addWidget(m_replaceLabel, 1, 0);
    m_edtSubstituir = new QLineEdit(this);
    m_edtSubstituir->setObjectName(QStringLiteral("edtSubstituir"));
    grid->addWidget(m_edtSubstituir, 1, 1);
    m_chkMaiusculas = new QCheckBox(QStringLiteral("Diferenciar maiúsculas e minúsculas"), this);
    m_chkMaiusculas->setObjectName(QStringLiteral("chkMaiusculas"));
    grid->addWidget(m_chkMaiusculas, 2, 0, 1, 2);
    m_chkPalavraInteira = new QCheckBox(QStringLiteral("Somente palavras inteiras"), this);
    m_chkPalavraInteira->setObjectName(QStringLiteral("chkPalavraInteira"));
    grid->addWidget(m_chkPalavraInteira, 3, 0, 1, 2);
    m_btnLocalizar = new QPushButton(QStringLiteral("Localizar Próxima"), this);
    m_btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    m_btnSubstituir = new QPushButton(QStringLiteral("Substituir"), this);
    m_btnSubstituir->setObjectName(QStringLiteral("btnSubstituir"));
    m_btnSubstituirTudo = new QPushButton(QStringLiteral("Substituir Tudo"), this);
    m_btnSubstituirTudo->setObjectName(QStringLiteral("btnSubstituirTudo"));
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    grid->addWidget(m_btnLocalizar, 0, 2);
    grid->addWidget(m_btnSubstituir, 1, 2);
    grid->addWidget(m_btnSubstituirTudo, 2, 2);
    grid->addWidget(btnFechar, 3, 2);
    // The three search buttons hand the box's texts and flags to the editor and read its answer:
    // false, or a count of 0, brings up the message of notFound.
    connect(m_btnLocalizar, &QPushButton::clicked, this, [this] {
        if (!m_editor->FindNext(m_edtLocalizar->text(), Flags()))
            notFound();
    });
    connect(m_btnSubstituir, &QPushButton::clicked, this, [this] {
        if (!m_editor->ReplaceNext(m_edtLocalizar->text(), m_edtSubstituir->text(), Flags()))
            notFound();
    });
    connect(m_btnSubstituirTudo, &QPushButton::clicked, this, [this] {
        if (m_editor->ReplaceAll(m_edtLocalizar->text(), m_edtSubstituir->text(), Flags()) == 0)
            notFound();
    });
    // Hides the box instead of deleting it, so the next opening finds the same texts and check
    // marks.
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::hide);
}

// An empty texto keeps the last search text in the box. Raising matters when the box is already
// open behind another window, where show alone changes nothing.
void TKVFrmTextEditorFind::Abrir(const QString &texto)
{
    if (!texto.isEmpty())
        m_edtLocalizar->setText(texto);
    show();
    raise();
    m_edtLocalizar->setFocus();
}

// One dialog serves both commands; for a plain search the replacement row and the two replace
// buttons are hidden. notFound reuses the title set here for its message. The casts give the list
// one common element type.
void TKVFrmTextEditorFind::SetReplaceMode(bool replace)
{
    setWindowTitle(replace ? QStringLiteral("Substituir") : QStringLiteral("Localizar"));
    for (QWidget *w : {static_cast<QWidget *>(m_replaceLabel),
                       static_cast<QWidget *>(m_edtSubstituir),
                       static_cast<QWidget *>(m_btnSubstituir),
                       static_cast<QWidget *>(m_btnSubstituirTudo)})
        w->setVisible(replace);
}

// FindBackward is not among the choices, so searches from the box run towards the end of the text.
QTextDocument::FindFlags TKVFrmTextEditorFind::Flags() const
{
    QTextDocument::FindFlags flags;
    if (m_chkMaiusculas->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (m_chkPalavraInteira->isChecked())
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

void TKVFrmTextEditorFind::notFound()
{
    KVWindows::MessageBox(QStringLiteral("O texto \"") + m_edtLocalizar->text() +
                              QStringLiteral("\" não foi encontrado."),
                          windowTitle(),
                          KVMsg::OK | KVMsg::IconInformation);
}

// ---------------------------------------------------------------------------
// Editor window

TKVFrmTextEditor::TKVFrmTextEditor(QWidget *parent) : TKVfrmForm(parent)
{
    setWindowTitle(QStringLiteral("Editor de Texto"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    resize(800, 560);
    // Enter and the arrows belong to the text.
    SetKeyEnter(false);
    SetKeyArrow(false);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *menuBar = new QMenuBar(this);
    root->setMenuBar(menuBar);
    m_toolBar = new QToolBar(this);
    KVWindows::SetDefaultBarManagerConfigure(m_toolBar);
    root->addWidget(m_toolBar);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("memo"));
    // Without wrapping, one document block is one line on screen, which matches the line numbers
    // that the panel, LineCount and GoToLine take from blocks.
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    m_memo->setFont(mono);
    m_memo->installEventFilter(this);
    root->addWidget(m_memo, 1);
    // Needs the memo's document, so the memo must exist first. The document also becomes the
    // highlighter's parent and frees it.
    m_highlighter = new TKVSyntaxHighlighter(m_memo->document());
    m_highlighter->setObjectName(QStringLiteral("highlighter"));

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_cursorPanel = new QLabel(status);
    m_cursorPanel->setFixedWidth(50);
    m_filePanel = new QLabel(status);
    status->addWidget(m_cursorPanel);
    status->addWidget(m_filePanel, 1);
    root->addWidget(status);

    // The commands: object name, caption, shortcut, image, what it runs, and whether it needs an open text.
    const struct {
        const char *name;
        const char *caption;
        const char *shortcut;
        const char *image;
        std::function<void()> run;
        // True puts the action on the list that setEditing enables and disables as a group.
        bool needsText;
    } commands[] = {
        // clang-format off
        {"acNovo", "Novo", "Ctrl+N", "KV_FILENEW16", [this] { Novo(); }, false},
        {"acAbrir", "Abrir", "Ctrl+O", "KV_FILEOPEN16", [this] { Abrir(); }, false},
        {"acFechar", "Fechar", "Ctrl+W", "KV_FILECLOSE16", [this] { Fechar(); }, true},
        {"acSalvar", "Salvar", "Ctrl+S", "KV_FileSave16", [this] { Salvar(); }, true},
        {"acSalvarComo", "Salvar Como", "Ctrl+Alt+S", "KV_FileSaveAs16", [this] { SalvarComo(); }, true},
        {"acImprimir", "Imprimir", "Ctrl+P", "KV_Print16", [this] { Imprimir(); }, true},
        {"acSair", "Sair", "Alt+F4", "KV_EXIT16", [this] { close(); }, false},
        {"acLocalizar", "Localizar", "Ctrl+L", "KV_Find16", [this] { Localizar(); }, true},
        {"acSubstituir", "Substituir", "Ctrl+H", "", [this] { Substituir(); }, true},
        {"acIrParaLinha", "Ir Para Linha", "Ctrl+G", "KV_Goto16", [this] { IrParaLinha(); }, true},
        {"acSobre", "Sobre o Editor de Texto...", "", "", [this] { Sobre(); }, false},
        // clang-format on
    };
    // The actions must exist before the menus and the toolbar are filled, because those fetch them
    // by object name. A name therefore has to be spelled the same in the table and in the lists
    // below.
    for (const auto &c : commands)
        addCommand(QLatin1String(c.name),
                   QString::fromUtf8(c.caption),
                   QKeySequence(QLatin1String(c.shortcut)),
                   QLatin1String(c.image),
                   c.run,
                   c.needsText);

    QMenu *arquivo = menuBar->addMenu(QStringLiteral("&Arquivo"));
    for (const char *name : {"acNovo", "acAbrir", "acFechar", "acSalvar", "acSalvarComo", "acImprimir", "acSair"})
        arquivo->addAction(Action(QLatin1String(name)));
    QMenu *ferramentas = menuBar->addMenu(QStringLiteral("&Ferramentas"));
    for (const char *name : {"acLocalizar", "acSubstituir", "acIrParaLinha"})
        ferramentas->addAction(Action(QLatin1String(name)));
    menuBar->addMenu(QStringLiteral("Aj&uda"))->addAction(Action(QStringLiteral("acSobre")));
    for (const char *name : {"acNovo", "acAbrir", "acSalvar", "acFechar", "acImprimir", "acSair"})
        m_toolBar->addAction(Action(QLatin1String(name)));

    connect(m_memo, &QPlainTextEdit::cursorPositionChanged, this, &TKVFrmTextEditor::updateCursorPanel);
    // Comes last because it touches the memo, the collected actions and the cursor panel. The
    // window starts without an open text; the first show loads one.
    setEditing(false);
}

TKVFrmTextEditor::~TKVFrmTextEditor() = default;

// Label and mask alternate, separated by bars. The open and save dialogs share this list.
QString TKVFrmTextEditor::FileFilter()
{
    return QStringLiteral("Arquivo Texto|*.txt|Pascal |*.pas|XML|*.xml|HTML|*.html|SQL|*.sql|PHP|*.php|JavaScript|*.js|"
                          "C#|*.cs|CSS|*.css|Todos |*");
}

// Creates one command as a child of the window, which frees it and lets Action find it by name.
// Adding it to the window itself ties its shortcut to the window rather than to a menu or the
// toolbar.
QAction *TKVFrmTextEditor::addCommand(const QString &name,
                                      const QString &caption,
                                      const QKeySequence &shortcut,
                                      const QString &image,
                                      std::function<void()> run,
                                      bool needsText)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    if (!image.isEmpty()) {
        const QImage picture = KVRes::LoadImage(image);
        // With no picture the action keeps just its caption, so an image that cannot be loaded
        // does not cost the command.
        if (!picture.isNull())
            action->setIcon(QIcon(QPixmap::fromImage(picture)));
    }
    addAction(action);
    connect(action, &QAction::triggered, this, std::move(run));
    if (needsText)
        m_needText.push_back(action);
    return action;
}

// Searches the window's children and gives null for an unknown name.
QAction *TKVFrmTextEditor::Action(const QString &objectName) const { return findChild<QAction *>(objectName); }

// Switches the window between an open text and none. m_editing has to change before
// updateCursorPanel runs, since that reads it to choose between clearing and filling the panel.
// Disabled actions ignore their shortcuts too, so Ctrl+S does nothing while no text is open.
void TKVFrmTextEditor::setEditing(bool on)
{
    m_editing = on;
    m_memo->setVisible(on);
    for (QAction *a : m_needText)
        a->setEnabled(on);
    updateCursorPanel();
}

void TKVFrmTextEditor::colourBy(const QString &extension)
{
    m_highlighter->SetStyler(EditorStylerOfExtension(extension));
}

TKVEditorStyler TKVFrmTextEditor::Styler() const { return m_highlighter->Styler(); }

// An empty document still has one block, so the result is at least 1.
int TKVFrmTextEditor::LineCount() const { return m_memo->document()->blockCount(); }

QString TKVFrmTextEditor::CursorPanelText() const { return m_cursorPanel->text(); }

QString TKVFrmTextEditor::FilePanelText() const { return m_filePanel->text(); }

// Shows line and column counted from 1, where Qt counts from 0: the caret at the start of the
// fifth line gives "5 : 1". A tab counts as one column.
void TKVFrmTextEditor::updateCursorPanel()
{
    if (!m_editing) {
        m_cursorPanel->clear();
        return;
    }
    const QTextCursor cursor = m_memo->textCursor();
    m_cursorPanel->setText(QString::number(cursor.blockNumber() + 1) + QStringLiteral(" : ") +
                           QString::number(cursor.positionInBlock() + 1));
}

void TKVFrmTextEditor::showFileName() { m_filePanel->setText(fileName); }

// Refreshes the panel when the memo gains focus and then passes the event on, so the memo still
// receives it unless the base filter takes it.
bool TKVFrmTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_memo && event->type() == QEvent::FocusIn)
        updateCursorPanel();
    return TKVfrmForm::eventFilter(watched, event);
}

void TKVFrmTextEditor::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    // Loading waits for the first show, so that the public fields can be set after construction.
    // Later shows keep the text as it is.
    if (m_shown)
        return;
    // Set before the loading, so that another show event arriving meanwhile does not load a second
    // time.
    m_shown = true;
    setEditing(false);
    if (fileName.trimmed().isEmpty())
        Novo();
    else
        OpenFile(fileName);
    showFileName();
    // These lines go after the file's own text, or into a new text when the file could not be
    // opened. Extensao then decides the colouring instead of the file name.
    if (Content && !Content->isEmpty()) {
        if (!m_editing)
            Novo();
        colourBy(Extensao);
        for (const QString &line : *Content)
            m_memo->appendPlainText(line);
    }
}

// Sets by hand what OpenFile would detect: a new text is saved as Windows-1252 with CR LF line
// ends. The modified mark is cleared last, once the memo has its final content.
void TKVFrmTextEditor::Novo()
{
    fileName = kNewFile;
    m_memo->clear();
    m_encoding = TKVTextEncoding::teAnsi;
    m_lineEnd = QStringLiteral("\r\n");
    colourBy(QString());
    setEditing(true);
    showFileName();
    m_memo->document()->setModified(false);
}

// Returns true with the text in the memo, or false after a message. Either failure clears fileName
// and leaves the window without an open text, even if one was open before. The size limit is not
// checked here but in Abrir.
bool TKVFrmTextEditor::OpenFile(const QString &name)
{
    fileName = name;
    const QFileInfo info(name);
    if (!info.exists() || !info.isFile()) {
        KVWindows::MessageBox(QStringLiteral("O arquivo ") + name + QStringLiteral(" não foi encontrado"),
                              QStringLiteral("Erro"),
                              KVMsg::OK | KVMsg::IconWarning);
        fileName.clear();
        setEditing(false);
        showFileName();
        return false;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        KVWindows::MessageBox(QStringLiteral("Não foi possível abrir o arquivo ") + name + QStringLiteral(": ") +
                                  file.errorString(),
                              QStringLiteral("Erro"),
                              KVMsg::OK | KVMsg::IconWarning);
        fileName.clear();
        setEditing(false);
        showFileName();
        return false;
    }
    const QByteArray bytes = file.readAll();
    QString text;
    // The three bytes of the mark are kept out of the text and noted in m_encoding, from which
    // SaveToFile writes them again.
    if (bytes.startsWith(QByteArrayLiteral("\xEF\xBB\xBF"))) {
        m_encoding = TKVTextEncoding::teUtf8Bom;
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        // UTF-8 only when the bytes are valid UTF-8 with some character beyond
        // ASCII; anything else is Windows-1252, which maps every byte back.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // Qt's decoder returns a deferred result that is converted when it becomes a QString. The
        // explicit type makes that happen here, before hasError is asked; with auto nothing would
        // be decoded by then.
        const QString decoded = utf8.decode(bytes);
        bool ascii = true;
        // The cast in the test matters where char is signed: 0xC3 would be a negative number and
        // never reach 0x80.
        for (char c : bytes)
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
        // The bytes C3 A9 are valid UTF-8 and become one "é"; a lone E9 followed by a space is
        // not, and is read as Windows-1252. Pure ASCII fits both and is kept as Windows-1252, so
        // an "é" typed later is saved in that code page.
        if (!ascii && !utf8.hasError()) {
            m_encoding = TKVTextEncoding::teUtf8;
            text = decoded;
        } else {
            m_encoding = TKVTextEncoding::teAnsi;
            text = KVAnsi::Decode(bytes);
        }
    }
    // The first line feed decides for the whole file: "a\r\nb" has it at 2 with a carriage return
    // at 1, which gives CR LF. The test for lf > 0 keeps the look at the character before it in
    // range. A text without a line feed gets CR LF, and a file mixing both forms is saved with the
    // first one throughout.
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    m_lineEnd = lf > 0 && text.at(lf - 1) == QLatin1Char('\r') ? QStringLiteral("\r\n")
                : lf >= 0                                      ? QStringLiteral("\n")
                                                               : QStringLiteral("\r\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    setEditing(true);
    m_memo->setPlainText(text);
    m_memo->document()->setModified(false);
    colourBy(extensionOf(name));
    showFileName();
    // StartLine counts from 1 and serves one opening; it is zeroed so that the next file opens at
    // its top.
    if (StartLine > 0) {
        GoToLine(StartLine);
        StartLine = 0;
    } else {
        m_memo->moveCursor(QTextCursor::Start);
    }
    return true;
}

// Takes a line counted from 1 and clamps it: 3 goes to block 2, 0 or less to the first line, and a
// number past the end to the last line.
void TKVFrmTextEditor::GoToLine(int line)
{
    const QTextBlock block = m_memo->document()->findBlockByNumber(std::max(0, line - 1));
    QTextCursor cursor(block.isValid() ? block : m_memo->document()->lastBlock());
    cursor.movePosition(QTextCursor::StartOfBlock);
    m_memo->setTextCursor(cursor);
    m_memo->centerCursor();
    m_memo->setFocus();
    // Called directly because cursorPositionChanged is not sent when the caret was already at that
    // place.
    updateCursorPanel();
}

void TKVFrmTextEditor::Abrir()
{
    const QString chosen = KVWindows::OpenDialog(
        FileFilter(), QString(), QString(), QStringLiteral("Abrir"), QString());
    if (chosen.isEmpty())
        return;
    // The limit is tested before OpenFile, so a refused file leaves the current text and its name
    // as they were. A file that does not exist passes on and gets its message there.
    const QFileInfo info(chosen);
    if (info.exists() && info.size() > MaxFileSize) {
        KVWindows::MessageBox(QStringLiteral("O tamanho do arquivo é muito grande para ser aberto no Editor."),
                              QStringLiteral("O Arquivo não pode ser aberto"),
                              KVMsg::OK | KVMsg::IconWarning);
        return;
    }
    OpenFile(chosen);
}

void TKVFrmTextEditor::Fechar()
{
    m_memo->clear();
    setEditing(false);
}

// Returns true once the text is written. False covers no open text, a cancelled dialog and a
// failed write alike.
bool TKVFrmTextEditor::Salvar()
{
    if (!m_editing)
        return false;
    // A text without a real name goes through the dialog, which also gives fileName its value for
    // later saves.
    if (fileName.isEmpty() || fileName == kNewFile)
        return SalvarComo();
    return SaveToFile(fileName);
}

// Asks for a name, proposing the current one. fileName changes after the write has succeeded, so a
// cancelled or failed save keeps the old name and colouring. Encoding and line ends are kept
// whatever the new extension is.
bool TKVFrmTextEditor::SalvarComo()
{
    if (!m_editing)
        return false;
    const QString chosen = KVUserInterface::Current().SaveDialog(
        FileFilter(), extensionOf(fileName), QString(), QStringLiteral("Salvar Como"), fileName);
    if (chosen.isEmpty())
        return false;
    if (!SaveToFile(chosen))
        return false;
    fileName = chosen;
    showFileName();
    colourBy(extensionOf(chosen));
    return true;
}

bool TKVFrmTextEditor::SaveToFile(const QString &name)
{
    QString text;
    // The line end goes between blocks, not after the last one. A file "a\r\nb\r\n" has the blocks
    // "a", "b" and an empty one, so its final line end comes back and none is added to a file that
    // had none.
    for (QTextBlock block = m_memo->document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block != m_memo->document()->firstBlock())
            text += m_lineEnd;
        text += block.text();
    }
    QByteArray bytes;
    // The encoding test runs before the file is opened, so a refused save leaves the file on disk
    // untouched.
    if (m_encoding == TKVTextEncoding::teAnsi) {
        // Saving a character the file's code page lacks would change it for good.
        if (!KVAnsi::CanEncode(text)) {
            KVWindows::MessageBox(QStringLiteral("O texto contém caracteres que não podem ser gravados na codificação "
                                                 "do arquivo (Windows-1252). O arquivo não foi salvo."),
                                  QStringLiteral("Erro"),
                                  KVMsg::OK | KVMsg::IconWarning);
            return false;
        }
        bytes = KVAnsi::Encode(text);
    } else {
        // The mark goes in before the text, so the append below must not become an assignment.
        if (m_encoding == TKVTextEncoding::teUtf8Bom)
            bytes = QByteArrayLiteral("\xEF\xBB\xBF");
        bytes += text.toUtf8();
    }
    // QSaveFile writes to a temporary file and replaces the target at commit. A failed open, a
    // short write or a failed commit therefore leaves the previous file in place.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        KVWindows::MessageBox(QStringLiteral("Não foi possível salvar o arquivo ") + name + QStringLiteral(": ") +
                                  file.errorString(),
                              QStringLiteral("Erro"),
                              KVMsg::OK | KVMsg::IconWarning);
        return false;
    }
    // Cleared after the commit, so a failed save leaves the text marked as modified.
    m_memo->document()->setModified(false);
    return true;
}

void TKVFrmTextEditor::Print(QPrinter &printer) { m_memo->document()->print(&printer); }

void TKVFrmTextEditor::Imprimir()
{
    if (!m_editing)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        Print(printer);
}

// Searches down from the end of the selection, so repeated calls move from match to match. It does
// not wrap: after the last match it returns false and leaves the caret where it was. Matches lie
// within one line, as Qt searches block by block.
bool TKVFrmTextEditor::FindNext(const QString &text, QTextDocument::FindFlags flags)
{
    if (text.isEmpty() || !m_editing)
        return false;
    flags &= ~QTextDocument::FindBackward;
    const QTextCursor found = m_memo->document()->find(text, m_memo->textCursor(), flags);
    if (found.isNull())
        return false;
    m_memo->setTextCursor(found);
    return true;
}

// Replaces the selection if it is the searched text, otherwise finds the next match and replaces
// that. Afterwards the following match is selected, so each further call replaces one more. False
// means that nothing was replaced.
bool TKVFrmTextEditor::ReplaceNext(const QString &text, const QString &replacement, QTextDocument::FindFlags flags)
{
    if (text.isEmpty() || !m_editing)
        return false;
    QTextCursor cursor = m_memo->textCursor();
    const Qt::CaseSensitivity cs = flags.testFlag(QTextDocument::FindCaseSensitively) ? Qt::CaseSensitive
                                                                                      : Qt::CaseInsensitive;
    // The comparison follows the same case option as the search, so with case ignored a selected
    // "ABC" counts as a match for "abc".
    if (cursor.hasSelection() && cursor.selectedText().compare(text, cs) == 0) {
        cursor.insertText(replacement);
        // The caret now stands behind the inserted text, so the search that follows does not look
        // inside the replacement. Its result is dropped because the replacement has already
        // succeeded.
        m_memo->setTextCursor(cursor);
        FindNext(text, flags);
        return true;
    }
    if (!FindNext(text, flags))
        return false;
    // The match just found is now the selection, so this second call takes the branch above and
    // replaces it.
    return ReplaceNext(text, replacement, flags);
}

// Replaces from the caret to the end of the document and returns the count; the text above the
// caret stays as it is.
int TKVFrmTextEditor::ReplaceAll(const QString &text, const QString &replacement, QTextDocument::FindFlags flags)
{
    if (text.isEmpty() || !m_editing)
        return 0;
    int count = 0;
    QTextCursor edit(m_memo->document());
    // Groups the replacements made through the other cursors into one undo step; it must be
    // matched by the endEditBlock after the loop.
    edit.beginEditBlock();
    QTextCursor at = m_memo->textCursor();
    // Dropping the selection and starting at its beginning includes a match that is selected now,
    // which the search would otherwise skip by starting at the selection's end.
    at.setPosition(at.selectionStart());
    for (;;) {
        QTextCursor found = m_memo->document()->find(text, at, flags & ~QTextDocument::FindBackward);
        if (found.isNull())
            break;
        found.insertText(replacement);
        // Goes on behind the inserted text. Replacing "a" with "aa" in "aba" thus gives "aabaa"
        // and a count of 2, instead of finding its own output for ever.
        at = found;
        ++count;
    }
    edit.endEditBlock();
    return count;
}

// Creates the box at first use and keeps it, so one box changes between finding and replacing. The
// mode is set before the box is shown.
TKVFrmTextEditorFind *TKVFrmTextEditor::findDialog(bool replace)
{
    if (!m_find)
        m_find = new TKVFrmTextEditorFind(this);
    m_find->SetReplaceMode(replace);
    const QString selected = m_memo->textCursor().selectedText();
    // Qt separates the lines of a selection with the paragraph separator, not a line feed. A
    // selection over several lines cannot be found line by line, so an empty text is passed and
    // the box keeps its last search.
    m_find->Abrir(!selected.contains(QChar::ParagraphSeparator) ? selected : QString());
    return m_find;
}

void TKVFrmTextEditor::Localizar()
{
    if (m_editing)
        findDialog(false);
}

void TKVFrmTextEditor::Substituir()
{
    if (m_editing)
        findDialog(true);
}

void TKVFrmTextEditor::IrParaLinha()
{
    if (!m_editing)
        return;
    TKVFrmTextEditorGoToLine dialog(this);
    // The dialog gets the line count before it runs; its LineNumber is used when it was confirmed,
    // and GoToLine clamps it once more.
    dialog.QuantLinha = LineCount();
    if (dialog.exec() == KVModalResult::mrOk)
        GoToLine(dialog.LineNumber);
}

void TKVFrmTextEditor::Sobre()
{
    KVWindows::MessageBox(
        QStringLiteral("Editor de Texto"), QStringLiteral("Sobre"), KVMsg::OK | KVMsg::IconInformation);
}
