/*
 * Fills and reads table MovimentacaoDIOPS from a code list embedded in the program. The list is
 * read once, noAno picks the codes that belong to a year, and inserir writes the chosen entries
 * with keys counted up from one GetNextId call. Both writing methods keep their changes in a
 * transaction that ends with Commit.
 */
#include "entities/accounting/movimentacao_diops.h"

#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"

#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Every code of every layout, "code;IDENTIFICADOR;description", in code order.
const QStringList &todosOsCodigos()
{
    // The list is loaded on the first call and kept. If the load throws, the static stays
    // uninitialised, so the next call tries again.
    static const QStringList lines = [] {
        QFile f(u":/catalogs/movimentacao_diops.txt"_s);
        if (!f.open(QIODevice::ReadOnly))
            throw EKVError(u"A lista de códigos de movimentação não está disponível."_s);
        QStringList result;
        for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
            const QString l = line.trimmed();
            if (!l.isEmpty())
                result << l;
        }
        return result;
    }();
    return lines;
}

int codigoDe(const QString &entry) { return entry.section(u';', 0, 0).toInt(); }

// The years are compared as text, which matches number order only for four-digit years. For
// example, code 62 belongs to 2018 but not to 2019, while code 82 belongs to 2019 but not to 2018.
bool noAno(const QString &ano, int codigo)
{
    if (ano < u"2016")
        return false;
    if (ano <= u"2018")
        return codigo <= 79;
    return (codigo >= 33 && codigo <= 60) || (codigo >= 65 && codigo <= 83);
}

void checarAno(const QString &ano)
{
    static const QRegularExpression fourDigits(u"^\\d{4}$"_s);
    if (!fourDigits.match(ano).hasMatch())
        throw EKVError(u"Ano inválido para o catálogo de movimentações: \"%1\"."_s.arg(ano));
}

void inserir(TKVQuery &ins, qint64 id, const QString &ano, const QString &entry)
{
    ins.SetParam(u"pMovimentacaoDIOPSID"_s, id);
    ins.SetParam(u"pAno"_s, ano);
    ins.SetParam(u"pCodigo"_s, codigoDe(entry));
    ins.SetParam(u"pIdentificador"_s, entry.section(u';', 1, 1));
    // Takes everything from the third field on, so a description may itself contain semicolons.
    ins.SetParam(u"pDescricao"_s, entry.section(u';', 2));
    ins.ExecSQL(u"incluir o código de movimentação"_s);
}

TKVQueryPtr insertQuery()
{
    return KVData::CreateQuery(
        u"insert into MovimentacaoDIOPS (MovimentacaoDIOPSID, Ano, Codigo, Identificador, Descricao) "
        "values (:pMovimentacaoDIOPSID, :pAno, :pCodigo, :pIdentificador, :pDescricao)"_s);
}

} // namespace

QStringList TMovimentacaoDIOPS::ListaDoAno(const QString &ano)
{
    QStringList result;
    for (const QString &entry : todosOsCodigos())
        if (noAno(ano, codigoDe(entry)))
            result << entry;
    return result;
}

void TMovimentacaoDIOPS::IncluirDadosParaAno(const QString &ano)
{
    // Checked before anything is deleted, since noAno relies on four digits and the delete uses
    // the same text.
    checarAno(ano);
    const QStringList lista = ListaDoAno(ano);
    TKVTransaction tx;
    TKVQueryPtr del = KVData::CreateQuery(u"Delete from MovimentacaoDIOPS where Ano = :pAno"_s);
    del->SetParam(u"pAno"_s, ano);
    del->ExecSQL(u"excluir o catálogo de movimentações do ano"_s);
    qint64 id = KVData::GetNextId(u"MovimentacaoDIOPS"_s, u"MovimentacaoDIOPSID"_s);
    TKVQueryPtr ins = insertQuery();
    for (const QString &entry : lista)
        inserir(*ins, id++, ano, entry);
    tx.Commit();
}

QString TMovimentacaoDIOPS::GetIdentificador(int codigo, const QString &ano)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"Select Identificador from MovimentacaoDIOPS where Codigo = :pCodigo and ano = :pAno"_s);
    q->SetParam(u"pCodigo"_s, codigo);
    q->SetParam(u"pAno"_s, ano);
    q->Open(u"ler o identificador do código de movimentação"_s);
    return q->Eof() ? QString() : q->FieldValue(0).toString();
}

// Picks the codes directly because noAno stops at 79 for 2018. Nothing is deleted first; running
// IncluirDadosParaAno for 2018 afterwards would remove both rows again.
void TMovimentacaoDIOPS::Atualizar2018()
{
    TKVTransaction tx;
    qint64 id = KVData::GetNextId(u"MovimentacaoDIOPS"_s, u"MovimentacaoDIOPSID"_s);
    TKVQueryPtr ins = insertQuery();
    for (const QString &entry : todosOsCodigos())
        if (codigoDe(entry) == 82 || codigoDe(entry) == 83)
            inserir(*ins, id++, u"2018"_s, entry);
    tx.Commit();
}
