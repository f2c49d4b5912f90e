/*
 * Cuts a script into statements in one pass over its characters, and picks named sections out of a
 * script. Split gathers the text of the current statement along with its first words and its
 * nesting of BEGIN, CASE and END, and uses these at each terminator to decide whether the
 * statement ends there. Ending one resets that state, but a terminator changed by SET TERM stays
 * in force for what follows. Section blanks the lines it leaves out, so Split run on its result
 * still reports line numbers of the whole script.
 */
#include "framework/data/kv_sql_script.h"

#include <QRegularExpression>
#include <QStringList>

namespace KVSqlScript {
namespace {

// With "_" and "$" counted as word characters, a name such as MY_END is one word and does not
// close a block.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// True when the statement begins a PSQL module, whose body is closed by the END
// matching its first BEGIN.
bool startsModule(const QStringList &words)
{
    if (words.size() >= 2 && words[0] == u"EXECUTE" && words[1] == u"BLOCK")
        return true;
    int i = 0;
    if (i < words.size() && (words[i] == u"CREATE" || words[i] == u"ALTER" || words[i] == u"RECREATE")) {
        ++i;
        // Steps over OR ALTER, so that in CREATE OR ALTER TRIGGER the word tested below is
        // TRIGGER.
        if (i + 1 < words.size() && words[i] == u"OR" && words[i + 1] == u"ALTER")
            i += 2;
        if (i < words.size()) {
            const QString &w = words[i];
            return w == u"TRIGGER" || w == u"PROCEDURE" || w == u"FUNCTION" || w == u"PACKAGE";
        }
    }
    return false;
}

} // namespace

QList<Statement> Split(const QString &script)
{
    QList<Statement> result;
    QString terminator = QStringLiteral(";");
    QString current;
    int line = 1;
    int startLine = 0;
    int depth = 0;
    bool sawBegin = false;
    QStringList leadingWords; // first words of the statement, upper case
    const int n = script.size();

    auto finish = [&]() {
        const QString text = current.trimmed();
        if (!text.isEmpty()) {
            static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                    QRegularExpression::CaseInsensitiveOption);
            // SET TERM is a command for the script's reader, not for the engine, so it changes the
            // terminator and is not returned. In "SET TERM ^ ;" the old ";" ends the command and
            // "^" applies from there on.
            const auto m = setTerm.match(text);
            if (m.hasMatch())
                terminator = m.captured(1);
            else
                result.append({text, startLine});
        }
        current.clear();
        startLine = 0;
        depth = 0;
        sawBegin = false;
        leadingWords.clear();
    };

    int i = 0;
    while (i < n) {
        const QChar c = script[i];
        // Comments belong to no statement.
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            // Stops at the line break without consuming it, so the main loop still counts the line
            // and keeps the break as a separator.
            while (i < n && script[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            i += 2;
            while (i < n && !(script[i] == u'*' && i + 1 < n && script[i + 1] == u'/')) {
                if (script[i] == u'\n')
                    ++line;
                ++i;
            }
            i = qMin(n, i + 2);
            // A space stands in for the comment, so that the words on either side of it do not
            // join.
            current += u' ';
            continue;
        }
        // Comments were passed over above, so the line recorded is that of the statement's first
        // real character.
        if (startLine == 0 && !c.isSpace())
            startLine = line;
        if (c == u'\'' || c == u'"') {
            // Quoted text or identifier; a doubled quote stays inside.
            current += c;
            ++i;
            while (i < n) {
                const QChar q = script[i];
                current += q;
                if (q == u'\n')
                    ++line;
                ++i;
                if (q == c) {
                    if (i < n && script[i] == c) {
                        current += c;
                        ++i;
                        continue;
                    }
                    break;
                }
            }
            continue;
        }
        if (isWordChar(c) && (i == 0 || !isWordChar(script[i - 1]))) {
            int j = i;
            while (j < n && isWordChar(script[j]))
                ++j;
            const QString word = script.mid(i, j - i).toUpper();
            // startsModule looks no further than the fourth word, so the first few are enough.
            if (leadingWords.size() < 5)
                leadingWords.append(word);
            // Nesting matters only while ";" is the terminator. Under another one the inner ";" is
            // plain text and depth stays 0, so the first terminator found ends the statement.
            if (terminator == u";") {
                if (word == u"BEGIN") {
                    ++depth;
                    sawBegin = true;
                } else if (word == u"CASE") {
                    // CASE is closed by END too; uncounted, its END would close the enclosing
                    // BEGIN and the next ";" would cut the body short.
                    ++depth;
                } else if (word == u"END" && depth > 0) {
                    // The test for depth above 0 keeps a stray END from taking it below zero,
                    // where no terminator would end the statement.
                    --depth;
                }
            }
            current += script.mid(i, j - i);
            i = j;
            continue;
        }
        if (script.mid(i, terminator.size()) == terminator) {
            // Declarations stand before the first BEGIN at depth 0, so a module also needs a BEGIN
            // seen. In "CREATE PROCEDURE P AS DECLARE I INT; BEGIN I = 1; END;" the first ";"
            // fails for want of BEGIN, the second has depth 1, and the third ends it.
            const bool inModule = terminator == u";" && startsModule(leadingWords);
            const bool ends = depth == 0 && (!inModule || sawBegin);
            if (ends) {
                i += terminator.size();
                finish();
                continue;
            }
        }
        if (c == u'\n')
            ++line;
        current += c;
        ++i;
    }
    // Keeps a last statement that has no terminator.
    finish();
    return result;
}

QString Section(const QString &script, const QString &name)
{
    static const QRegularExpression marker(QStringLiteral("^--\\s*@section\\s+(\\S+)\\s*$"));
    QStringList out;
    bool inside = false;
    bool found = false;
    for (const QString &l : script.split(u'\n')) {
        const auto m = marker.match(l.trimmed());
        if (m.hasMatch()) {
            inside = m.captured(1) == name;
            // Names are compared with case. A name marked twice opens again, and the lines of both
            // parts are kept.
            found = found || inside;
            out.append(QString()); // keeps line numbers of the script
            continue;
        }
        out.append(inside ? l : QString());
    }
    return found ? out.join(u'\n') : QString();
}

} // namespace KVSqlScript
