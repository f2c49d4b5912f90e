/*
 * Keeps each shareholder's percentage and the quarter's totals row in step with the stored
 * quantities. The public writes open a transaction, change their rows, call the shared
 * recalculation and commit last, so an exception on the way skips the commit. The recalculation
 * reads everything back from the tables, which is why it has to come after the write. It updates
 * the totals row but does not create it; GarantirTotal or SalvarTotal does that.
 */
#include "registration/shareholders/acionista_gravacao.h"

#include "entities/model/entity_amount.h"
#include "entities/model/kv_entity_mananger.h"
#include "entities/registration/participacao.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "registration/sections/secao_gravacao.h"

#include <QRegularExpression>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// What the recalculation needs of one shareholder: the key to update by and the quantity to weigh.
struct TLinhaAcionista {
    QString cpfCnpj;
    qint64 quantidade = 0;
};

// Yields 0 when the quarter has no totals row, and the percentages are then computed against 0.
qint64 totalDoTrimestre()
{
    TKVQueryPtr q = KVData::CreateQuery(u"select quotas_total from acionista_total where id_operadora = :pid_operadora"
                                        u" and id_trimestre = :pid_trimestre"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(u"ler o total de ações/cotas"_s);
    return q->Eof() ? 0 : q->FieldByName(u"quotas_total"_s).toLongLong();
}

// Opens no transaction, so that Salvar, Excluir and SalvarTotal can run it inside their own;
// Recalcular wraps it for use alone.
void recalcularSemTransacao()
{
    const qint64 total = totalDoTrimestre();
    // The rows are read into memory first, and the block releases the query before the updates
    // change the same table.
    std::vector<TLinhaAcionista> linhas;
    {
        TKVQueryPtr q = KVData::CreateQuery(
            u"select cpf_cnpj, quantidade from acionista where id_operadora = :pid_operadora"
            u" and id_trimestre = :pid_trimestre order by nome"_s);
        TZQLib::AtribuiOperadoraTrimestre(*q);
        q->Open(u"ler os acionistas"_s);
        for (; !q->Eof(); q->Next())
            linhas.push_back({q->FieldByName(u"cpf_cnpj"_s).toString(), q->FieldByName(u"quantidade"_s).toLongLong()});
    }
    qint64 usadas = 0;
    TKVCurrency soma;
    for (const TLinhaAcionista &l : linhas) {
        const TKVCurrency percentual = Participacao::Percentual(l.quantidade, total);
        usadas += l.quantidade;
        // Adds the percentages just stored, not one computed from the summed quantities, so the
        // totals row agrees with the lines even where they are rounded.
        soma += percentual;
        TKVQueryPtr u = KVData::CreateQuery(
            u"update acionista set percentual = :ppercentual where id_operadora = :pid_operadora"
            u" and id_trimestre = :pid_trimestre and cpf_cnpj = :pcpf_cnpj"_s);
        TZQLib::AtribuiOperadoraTrimestre(*u);
        u->SetParam(u"ppercentual"_s, KVEntityAmount::ToParam(percentual));
        u->SetParam(u"pcpf_cnpj"_s, l.cpfCnpj);
        u->ExecSQL(u"recalcular o percentual do acionista"_s);
    }
    // With a total of 1000 and quantities of 600 and 150, quotas_usadas is 750 and quotas_restante
    // 250. Quantities above the total make the remainder negative. With no shareholders the sums
    // are zero and the remainder is the whole total.
    TKVQueryPtr t = KVData::CreateQuery(
        u"update acionista_total set quotas_usadas = :pusadas, percentual_usado = :ppercentual,"
        u" quotas_restante = :prestante where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s);
    TZQLib::AtribuiOperadoraTrimestre(*t);
    t->SetParam(u"pusadas"_s, usadas);
    t->SetParam(u"ppercentual"_s, KVEntityAmount::ToParam(soma));
    t->SetParam(u"prestante"_s, total - usadas);
    t->ExecSQL(u"recalcular o total de ações/cotas"_s);
}

} // namespace

namespace TAcionistaGravacao {

std::optional<qint64> LerQuantidade(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    // Either up to 15 plain digits, or one to three digits followed by groups of exactly three.
    // "1.5" fails because its last group has one digit.
    static const QRegularExpression inteiro(u"^([0-9]{1,15}|[0-9]{1,3}(\\.[0-9]{3})+)$"_s);
    if (!inteiro.match(t).hasMatch())
        return std::nullopt;
    // The pattern does not limit the number of groups, so the length is checked again without the
    // points: "1.000.000.000.000.000" has 16 digits and is refused. Fifteen digits fit a qint64,
    // so the conversion cannot overflow.
    const QString digitos = QString(t).remove(u'.');
    if (digitos.size() > 15)
        return std::nullopt;
    return digitos.toLongLong();
}

void GarantirTotal()
{
    // An empty key list counts the quarter's rows, so a second call inserts nothing.
    if (TSecaoGravacao::Contar(u"acionista_total"_s, {}) > 0)
        return;
    TKVQueryPtr q = KVData::CreateQuery(u"insert into acionista_total (id_operadora, id_trimestre, pulverizado)"
                                        u" values (:pid_operadora, :pid_trimestre, 'Sim')"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->ExecSQL(u"criar o total de ações/cotas do trimestre"_s);
}

void Recalcular()
{
    TKVTransaction tx;
    recalcularSemTransacao();
    tx.Commit();
}

void Salvar(TAcionistaModel &model, bool inserindo)
{
    TKVTransaction tx;
    // The row must be written before the recalculation, which reads the quantities from the table
    // and overwrites the percentage the model brought.
    TSecaoGravacao::Gravar(model, inserindo);
    recalcularSemTransacao();
    tx.Commit();
}

void Excluir(const QString &cpfCnpj)
{
    TKVTransaction tx;
    TSecaoGravacao::Excluir(u"acionista"_s, {{u"cpf_cnpj"_s, cpfCnpj}}, u"excluir o acionista"_s);
    recalcularSemTransacao();
    tx.Commit();
}

int Quantidade() { return TSecaoGravacao::Contar(u"acionista"_s, {}); }

// Strictly above 5, so a holder of exactly 5 is left out. It reads the stored percentages and is
// therefore as current as the last recalculation.
int QuantidadeAcimaDe5()
{
    TKVQueryPtr q = KVData::CreateQuery(u"select count(*) as total from acionista where id_operadora = :pid_operadora"
                                        u" and id_trimestre = :pid_trimestre and percentual > 5"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(u"contar os acionistas com mais de 5%"_s);
    return q->FieldByName(u"total"_s).toInt();
}

void SalvarTotal(TAcionista_TotalModel &model, bool excluirAcionistas)
{
    TKVTransaction tx;
    // The empty key list makes this delete cover every shareholder of the operator's quarter.
    if (excluirAcionistas)
        TSecaoGravacao::Excluir(u"acionista"_s, {}, u"excluir os acionistas do trimestre"_s);
    TSecaoGravacao::AtribuirOperadoraTrimestre(model);
    // Written before the recalculation, which reads quotas_total back from this row and then
    // replaces its used and remaining figures.
    KVEntityMananger::InsertOrUpdate(model);
    recalcularSemTransacao();
    tx.Commit();
}

} // namespace TAcionistaGravacao
