/*
 * Holds the digit rules, chart lookups, balance arithmetic and row insert that the account dialogs
 * build on. The free functions keep no data between calls apart from a constant list of groups;
 * TContasExistentes does, loading the quarter's codes when constructed and adding each one it
 * inserts. No transaction is opened here, so a caller that writes several rows decides what is
 * saved together.
 */
#include "periods/accounts/conta_balancete_regras.h"

#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "periods/balance/balancete_entity.h"
#include "periods/quarterly/balancete_trimestral.h"

using namespace Qt::StringLiterals;

namespace ContaBalanceteRegras {

namespace {

QString planoEmVigor() { return TPlanoContaPeriodoDAL().GetPlanoContaIDFromPeriodo(QuadroValor::TrimestreAtual()); }

QString entreAspas(const QString &texto) { return u"\""_s + texto + u"\""_s; }

} // namespace

bool EGrupoProduto(const QString &conta)
{
    // Compares the first three digits whole, so a code shorter than that belongs to no product
    // group.
    static const QStringList grupos = {u"311"_s, u"411"_s, u"412"_s, u"413"_s};
    return grupos.contains(conta.left(3));
}

QString ErrosDigitosProduto(const QString &conta)
{
    // Only the digits the code has: a 10- or 11-digit account keeps its description
    // editable.
    const QString quebra = u"\r\n"_s;
    // Failures are gathered rather than returned at the first one, so the user sees them together.
    QString erros;
    // Indexes count from 0, so at(9) is the 10th digit. Each size test must come before its at()
    // call, which may not go past the end.
    if (conta.size() >= 10 && conta.at(9) != u'1' && conta.at(9) != u'2')
        erros += u"Erro Dígito 10: dever ser 1 ou 2"_s + quebra;
    if (conta.size() >= 11 && conta.at(10) != u'1' && conta.at(10) != u'3' && conta.at(10) != u'4')
        erros += u"Erro Dígito 11: dever ser 1, 3 ou 4"_s + quebra;
    if (conta.size() >= 12 && conta.at(11) != u'0' && conta.at(11) != u'1')
        erros += u"Erro Dígito 12: deve ser 0 ou 1"_s + quebra;
    if (conta.size() >= 13) {
        bool numero = false;
        // The pair is also checked as a number, because a valid 12th digit is not enough: "00" and
        // "13" pass the test above and fail here. "25" fails both and gives two lines.
        const int cobertura = conta.mid(11, 2).toInt(&numero);
        if (!numero || cobertura < 1 || cobertura > 12)
            erros += u"Erro Dígito 12 e 13: dever ser 01 a 12"_s + quebra;
    }
    return erros;
}

TKVCurrency SaldoFinal(const QString &conta,
                       const TKVCurrency &saldoAnterior,
                       const TKVCurrency &debito,
                       const TKVCurrency &credito)
{
    // With opening 100, debit 30 and credit 50, an account in group 3 ends at 120 and one in group
    // 4 at 80. Any other first digit, or an empty code, uses the second formula.
    if (conta.startsWith(u'2') || conta.startsWith(u'3'))
        return saldoAnterior - debito + credito;
    return saldoAnterior + debito - credito;
}

bool ExisteNoBalancete(const QString &conta)
{
    TLinhaBalancete linha;
    return BalanceteTrimestral::Ler(conta, linha);
}

bool ExisteNoPlano(const QString &conta)
{
    const QString plano = planoEmVigor();
    // Without a chart for the quarter the answer is false and no lookup is made, so dialogs that
    // require a chart account refuse it.
    return !plano.isEmpty() && TPlanoContaEstruturaDAL().ContaExists(plano, conta);
}

void ContasDoPlano(const QString &prefixo, int tamanho, QStringList &contas, QStringList &descricoes)
{
    // Earlier contents are discarded, which keeps both lists the same length and lets callers use
    // one index for the two.
    contas.clear();
    descricoes.clear();
    // The exact length picks a single level: prefix 31112101 with length 9 gives its 9-digit
    // accounts, not itself or deeper ones.
    TKVQueryPtr q = KVData::CreateQuery(
        u"select id_conta, descricao from PlanoContaEstrutura where PlanoContaID = :pPlanoContaID "
        u"and char_length(id_conta) = :ptamanho and id_conta starting with :pprefixo order by id_conta"_s);
    q->SetParam(u"pPlanoContaID"_s, planoEmVigor());
    q->SetParam(u"ptamanho"_s, tamanho);
    q->SetParam(u"pprefixo"_s, prefixo);
    q->Open(u"ler as contas do plano de contas"_s);
    for (; !q->Eof(); q->Next()) {
        contas << q->FieldByName(u"id_conta"_s).toString();
        descricoes << q->FieldByName(u"descricao"_s).toString();
    }
}

void Inserir(const QString &conta, const QString &descricao, const TValores &valores)
{
    TKVQueryPtr q = TBalanceteDAL::Consulta(
        u"insert into balancete (id_operadora, id_trimestre, id_conta, descricao, saldo_anterior, debito, credito, "
        u"saldo_final) values (:pid_operadora, :pid_trimestre, :pid_conta, :pdescricao, :psaldo_anterior, :pdebito, "
        u":pcredito, :psaldo_final)"_s,
        QuadroValor::OperadoraAtual(),
        QuadroValor::TrimestreAtual());
    q->SetParam(u"pid_conta"_s, conta);
    q->SetParam(u"pdescricao"_s, descricao);
    q->SetParam(u"psaldo_anterior"_s, valores.SaldoAnterior.ToDecimalText(2));
    q->SetParam(u"pdebito"_s, valores.Debito.ToDecimalText(2));
    q->SetParam(u"pcredito"_s, valores.Credito.ToDecimalText(2));
    // The final balance is written as received and not worked out from the other three, so the
    // caller must supply a consistent set.
    q->SetParam(u"psaldo_final"_s, valores.SaldoFinal.ToDecimalText(2));
    q->ExecSQL(u"incluir a conta "_s + conta + u" no balancete"_s);
}

TContasExistentes::TContasExistentes()
{
    TKVQueryPtr q = TBalanceteDAL::Consulta(
        u"select id_conta from balancete where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
        QuadroValor::OperadoraAtual(),
        QuadroValor::TrimestreAtual());
    q->Open(u"ler as contas do balancete"_s);
    // Codes are trimmed so that padding from the database cannot make contains miss an existing
    // account.
    for (; !q->Eof(); q->Next())
        m_contas.insert(q->FieldValue(0).toString().trimmed());
}

bool TContasExistentes::Inserir(const QString &conta, const QString &descricao)
{
    if (m_contas.contains(conta))
        return false;
    // The namespace must be written out: a plain Inserir would find this member first and call
    // itself without end.
    ContaBalanceteRegras::Inserir(conta, descricao);
    // Recorded after the insert, so one that raises leaves no trace in the set, and a code
    // repeated in the same batch is then refused. The set does not follow a rollback.
    m_contas.insert(conta);
    return true;
}

QString MsgJaExiste(const QString &conta) { return u"A Conta "_s + entreAspas(conta) + u" já existe no Balancete."_s; }

QString MsgGrupoSem13Digitos(const QString &conta)
{
    return u"O grupo "_s + entreAspas(conta.left(3)) + u" não permite contas Analíticas de 13 Digítos."_s;
}

} // namespace ContaBalanceteRegras
