/*
 * Turns a semicolon-separated resource into rows of fixed column order and looks up codes in the
 * tables such rows fill. Lines reads the whole resource, finds the wanted columns by their header
 * names and rebuilds each row in the order codigo, sequencia, identificador, descricao, ano, so
 * callers can pick fields by position. CodigoDoIdentificador does not touch the resource: it
 * queries the database table, which must have been loaded before.
 */
#include "entities/reference/layout_code_list.h"

#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"

#include <QFile>

namespace KVLayoutCodeList {

QStringList Lines(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("A lista de linhas \"") + resource + QStringLiteral("\" não está no programa."));
    QByteArray data = file.readAll();
    // The byte-order mark is cut off here so that it cannot become part of the first column name.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QStringList rows = QString::fromUtf8(data).split(u'\n');
    // In a file with CRLF line ends the last field of a row would otherwise keep the carriage
    // return.
    for (QString &r : rows)
        if (r.endsWith(u'\r'))
            r.chop(1);
    if (rows.isEmpty())
        throw EKVError(QStringLiteral("A lista de linhas \"") + resource + QStringLiteral("\" está vazia."));

    QStringList header = rows.takeFirst().split(u';');
    for (QString &h : header)
        h = h.trimmed().toUpper();
    // The order of these names is the order of the fields in the returned lines; callers read them
    // by index, so it must not change alone.
    static const char *const wanted[] = {"CODIGO", "ID_SEQUENCIA", "ID_IDENTIFICADOR", "DESCRICAO", "ANO"};
    QList<int> columns;
    for (const char *w : wanted) {
        const int c = header.indexOf(QString::fromLatin1(w));
        if (c < 0)
            throw EKVError(QStringLiteral("A lista de linhas \"") + resource + QStringLiteral("\" não tem a coluna ") +
                           QString::fromLatin1(w) + QStringLiteral("."));
        columns << c;
    }

    QStringList lines;
    for (const QString &r : std::as_const(rows)) {
        // The line break at the end of the file leaves an empty last row, which is passed over
        // here.
        if (r.trimmed().isEmpty())
            continue;
        // There is no quoting: a semicolon inside a description gives one field too many, and the
        // whole list is refused.
        const QStringList fields = r.split(u';');
        if (fields.size() != header.size())
            throw EKVError(QStringLiteral("Linha inválida na lista \"") + resource + QStringLiteral("\": ") + r);
        QStringList line;
        // With the header "ANO;CODIGO;DESCRICAO;ID_SEQUENCIA;ID_IDENTIFICADOR", columns is 1, 3,
        // 4, 2, 0 and the year moves from first to last.
        for (int c : std::as_const(columns))
            line << fields.at(c);
        lines << line.join(u';');
    }
    return lines;
}

QString CodigoDoIdentificador(const QString &table, const QString &identificador, const QString &action)
{
    // A table name cannot be a bound parameter, so it is joined into the text; the identifier is
    // bound.
    TKVQueryPtr q = KVData::CreateQuery(QStringLiteral("select Codigo from ") + table +
                                        QStringLiteral(" where ano = :pAno and id_identificador = :pID_Identificador"));
    q->SetParam(QStringLiteral("pAno"), QStringLiteral("2016"));
    q->SetParam(QStringLiteral("pID_Identificador"), identificador);
    q->Open(action);
    return q->Eof() ? QString() : q->FieldByName(QStringLiteral("Codigo")).toString();
}

} // namespace KVLayoutCodeList
