// The checks of the ceded co-responsibility movement and of the 2018 considerations
// and events detail against the trial balance.
#include "validation/financial/valida_corresponsabilidade.h"

#include "entities/quadros/quadro_valor.h"
#include "entities/quadros/segregacao_corresponsabilidade_entity.h"
#include "entities/registration/operadora_entity.h"
#include "financial/coresponsibility/contrap_corresp2018_dal.h"
#include "financial/coresponsibility/corresponsabilidade_cedida_dal.h"
#include "framework/data/kv_data.h"
#include "entities/model/kv_entity_base.h"
#include "periods/balance/balancete_entity.h"
#include "periods/classification/foltra_types.h"

#include <QDate>

namespace {

const QString kQuebraCorresp = QStringLiteral("\r\n");

// Builds twelve codes, six for each of the two groups, ending in the given suffix. For suffix "3"
// the first is 311711013 and the last 311721063.
QStringList contasCedidas(const char *sufixo)
{
    QStringList out;
    for (const char *grupo : {"31171", "31172"})
        for (int d = 1; d <= 6; ++d)
            out << QString::fromLatin1(grupo) + QStringLiteral("10") + QString::number(d) + QString::fromLatin1(sufixo);
    return out;
}

} // namespace

// An invalid QDate stands for every kind of absence: no operator row for the quarter, a null
// column, or a date that IsEmptyDate treats as empty. The caller therefore needs a single isValid
// test.
QDate TValidaCorresponsabilidade::lerDataRegistroCorrespCedida() const
{
    // Read as stored: the validation writes nothing here, so an empty date stays empty.
    TKVQueryPtr q = Consulta(QStringLiteral("select DTRegistroCorrespCedida from operadora where "
                                            "id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"));
    q->Open(QStringLiteral("ler a data de registro da corresponsabilidade cedida"));
    if (q->Eof())
        return QDate();
    const QVariant v = q->FieldValue(0);
    const QDate d = v.isNull() ? QDate() : v.toDate();
    return TKVTableModel::IsEmptyDate(d) ? QDate() : d;
}

// Checks the registration date first and then three totals of the section against the balance. A
// missing or early date is reported but does not stop the totals from being compared.
void TValidaCorresponsabilidade::ValidarCorresponsabilidadeCedida()
{
    const QDate registro = lerDataRegistroCorrespCedida();
    // Validity has to be tested before the limit: an invalid QDate sorts before any real date, so
    // in the other order a missing date would get the message about an early one. The first of
    // January 2018 itself is accepted.
    if (!registro.isValid())
        AdicionarErro(QStringLiteral("Erro"),
                      QStringLiteral("Corresponsabilidade Cedida"),
                      QStringLiteral("É necessário informar o quadro partir de 2019/01"));
    else if (registro < QDate(2018, 1, 1))
        AdicionarErro(
            QStringLiteral("Erro"),
            QStringLiteral("Corresponsabilidade Cedida"),
            QStringLiteral("A data de preenchimento do quadro deve ser maior ou igual a 01/01/2018 por padrão da ANS"));

    // January of the quarter's year to the quarter's last month.
    QStringList meses;
    // The last two characters of the id are the quarter number, and three times that is its
    // closing month. For "201903" this gives 9, so the list runs from 201901 to 201909; the zero
    // padding keeps every month at two digits.
    const int ultimo = m_contexto.IdTrimestre.mid(4, 2).toInt() * 3;
    for (int m = 1; m <= ultimo; ++m)
        meses << m_contexto.IdTrimestre.left(4) + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));

    // Each entry ties the identifier used to total the section to the last digit of the matching
    // accounts. The display names hold accented letters, which is why they are read as UTF-8
    // further down while the identifiers go through Latin-1.
    const struct {
        const char *identificador;
        const char *sufixo;
        const char *nome;
    } comparacoes[] = {{"EVENTO", "3", "Eventos"}, {"GLOSA", "5", "Glosas"}, {"RECUPERACAO", "4", "Recuperações"}};
    TCorresponsabilidadeCedidaDAL dal;
    for (const auto &c : comparacoes) {
        // The section is totalled over the whole list of months, from January on, and not just
        // over the three months of the quarter.
        const TKVCurrency quadro = dal.GetTotalQuadro(QString::fromLatin1(c.identificador), meses);
        // The twelve base codes pass through ContasComVariantes before the sum, so a change to the
        // account set may belong there as well as in contasCedidas.
        const TKVCurrency balancete = m_contexto.Balancete.SomaSaldoFinal(
            TCorresponsabilidadeCedidaDAL::ContasComVariantes(contasCedidas(c.sufixo)));
        if (ValoresIguais(quadro, balancete))
            continue;
        AdicionarErro(
            QStringLiteral("Aviso"),
            QStringLiteral("Corresponsabilidade Cedida 3117"),
            QStringLiteral("O total de '") + QString::fromUtf8(c.nome) +
                QStringLiteral("' do Quadro de Movimentação de Corresponsabilidade Cedida 3117, difere do total do "
                               "Balancete.") +
                kQuebraCorresp + kQuebraCorresp + QStringLiteral("Total Quadro: ") + FormatarValor(quadro) +
                kQuebraCorresp + QStringLiteral("Total Balancete: ") + FormatarValor(balancete));
    }
}

// Accepts "PRE" or "POS" in any letter case. Other text returns a zero amount without touching the
// database, and a missing row also gives zero, so the caller cannot tell these cases from a stored
// zero.
TKVCurrency TValidaCorresponsabilidade::GetValorContrapEvento2018(const QString &PrePos)
{
    const QString tipo = PrePos.toUpper();
    if (tipo != QLatin1String("PRE") && tipo != QLatin1String("POS"))
        return {};
    // Only the account parameter is set here; the operator and quarter parameters are left to
    // Consulta.
    TKVQueryPtr q = Consulta(QStringLiteral("select VLPRECRASS, VLPOSCRASS from CONTRAPEVENTO2018 where "
                                            "ID_Operadora = :pid_operadora and ID_Trimestre = :pid_trimestre "
                                            "and Conta = :pConta"));
    q->SetParam(QStringLiteral("pConta"), QStringLiteral("8"));
    q->Open(QStringLiteral("ler o quadro de Eventos de Corresponsabilidade 2018"));
    if (q->Eof())
        return {};
    // The query fetches both price columns and the argument merely picks one, so a new price type
    // would need a column in the query, a branch here and an entry in the guard above.
    return QuadroValor::FromField(
        q->FieldByName(tipo == QLatin1String("PRE") ? QStringLiteral("VLPRECRASS") : QStringLiteral("VLPOSCRASS")));
}

// Compares four amounts with the balances of the last quarter of 2018, whichever quarter is being
// validated: two ceded-premium totals from the DAL and two event amounts from
// GetValorContrapEvento2018.
void TValidaCorresponsabilidade::ValidarContrapEventos2018()
{
    const QString quadro = QStringLiteral("Contraprestações e Eventos 2018");
    const QString de2018 = QStringLiteral("201804");
    // Without an operator record for 201804 there is no balance to compare with, so one notice
    // replaces the four comparisons.
    if (!TOperadoraDAL().ExisteOperadoraCompetencia(m_contexto.IdOperadora, de2018)) {
        AdicionarErro(
            QStringLiteral("Aviso"),
            quadro,
            QStringLiteral("O quadro de Contraprestações e Eventos de Corresponsabilidade - 2018, não será validado, "
                           "pois não existe Balancete para o trimestre 2018/04."));
        return;
    }
    TContrapCorresp2018DAL contrap;
    // The message is assembled as opening, price wording, middle part, account and closing. Both
    // kinds of entry share the closing, so a change to it affects all four messages.
    const QString inicioContrap = QStringLiteral(
        "O saldo do detalhamento do quadro de Contraprestações e Eventos de "
        "Corresponsabilidade - 2018, em Contraprestações, Cobertura Assistencial com ");
    const QString meioContrap = QStringLiteral(
        " (Corresponsabilidade Cedida em Preço Preestabelecido + Corresponsabilidade "
        "Cedida em Preço Pós-Estabelecido) está divergente do saldo da conta ");
    const QString inicioEvento = QStringLiteral("O saldo do detalhamento do Quadro de Contraprestações e Eventos de "
                                                "Corresponsabilidade 2018, em Eventos, Cobertura Assistencial com ");
    const QString meioEvento = QStringLiteral(
        "(Carteira Própria + Corresponsabilidade Assumida) está divergente do saldo da Conta ");
    const QString fim2018 = QStringLiteral(" informada no 4º trimestre de 2018.");
    // The evento flag only chooses the wording of the message; the amount and the account are
    // already fixed in the entry.
    const struct {
        QString conta;
        TKVCurrency quadro;
        QString preco;
        bool evento;
    } comparacoes[] = {
        // clang-format off
        {QStringLiteral("311711"), contrap.GetTotal(QStringLiteral("Pre")), QStringLiteral("Preço Preestabelecido"),
         false},
        {QStringLiteral("311712"), contrap.GetTotal(QStringLiteral("Pos")), QStringLiteral("Preço Pós-estabelecido"),
         false},
        {QStringLiteral("411111"), GetValorContrapEvento2018(QStringLiteral("PRE")),
         QStringLiteral("Preço Pré estabelecido"), true},
        {QStringLiteral("411112"), GetValorContrapEvento2018(QStringLiteral("POS")),
         QStringLiteral("Preço Pós estabelecido"), true},
        // clang-format on
    };
    for (const auto &c : comparacoes) {
        // This balance comes from BalanceteDAL for the fixed quarter and not from the Balancete
        // object of the context, which the other checks use.
        const TKVCurrency balancete = m_contexto.BalanceteDAL->GetSFConta(QStringList{c.conta}, de2018);
        // Equality is exact here, while the other checks in this class go through ValoresIguais.
        // Any difference at all produces a notice.
        if (c.quadro == balancete)
            continue;
        QString texto;
        if (!c.evento)
            texto = inicioContrap + c.preco + meioContrap + c.conta + fim2018 + kQuebraCorresp +
                    QStringLiteral("Valor no quadro, conta ") + c.conta + QStringLiteral(": ") +
                    FormatarValor(c.quadro) + kQuebraCorresp + QStringLiteral(" Valor no Balancete de 2018/04: ") +
                    FormatarValor(balancete);
        else
            texto = inicioEvento + c.preco + meioEvento + c.conta + fim2018 + kQuebraCorresp +
                    QStringLiteral("Valor no quadro, conta ") + c.conta + QStringLiteral(": ") +
                    FormatarValor(c.quadro) + kQuebraCorresp + QStringLiteral("Valor no Balancete de 2018/04: ") +
                    FormatarValor(balancete) + kQuebraCorresp +
                    QStringLiteral("Obs.: O valor validado acima considera os valores contabilizados na conta ") +
                    c.conta + QStringLiteral("X7 - SUS, agrupado na conta sintética de seis dígitos ") + c.conta;
        AdicionarErro(QStringLiteral("Aviso"), quadro, texto);
    }
}

// Sets two totals of the section against the balance: notified events, and the group of
// disallowances, recoveries and other items. Both account lists are built from the same price and
// coverage lists and differ in the account types requested, so a change to precos or coberturas
// moves both comparisons.
void TValidaCorresponsabilidade::ValidarSegregacaoCorresponsabilidade()
{
    const QString quadro = QStringLiteral("Segregação Corresponsabilidade");
    const QList<TTipoContaModalidade> precos{TTipoContaModalidade::tcmPRE, TTipoContaModalidade::tcmPOS};
    const QList<TTipoContaCobertura> coberturas{TTipoContaCobertura::tccMH, TTipoContaCobertura::tccOD};
    TBalanceteBLL contas;
    TSegregacaoCorresponsabilidadeDAL segregacao;

    const TKVCurrency eventosBalancete = m_contexto.Balancete.SomaSaldoFinal(
        contas.GetArrayContas({TTipoConta::ttcEvento}, precos, coberturas, false));
    const TKVCurrency eventosQuadro = segregacao.GetTotalDespesaEventoAvisado(m_contexto.IdOperadora,
                                                                              m_contexto.IdTrimestre);

    // Three account types share one section field, so their codes are gathered in one list and
    // summed together.
    QStringList outras = contas.GetArrayContas(
        {TTipoConta::ttcGlosa, TTipoConta::ttcCoparticipacao, TTipoConta::ttcOutrasFormas}, precos, coberturas, false);
    // Code 414 is added by hand to the generated codes. It has to join the list before the sum
    // below, or its balance would be left out of the second comparison.
    outras << QStringLiteral("414");
    const TKVCurrency outrasBalancete = m_contexto.Balancete.SomaSaldoFinal(outras);
    const TKVCurrency outrasQuadro = segregacao.GetTotalGlosaRecuperacaoVarPEONA(m_contexto.IdOperadora,
                                                                                 m_contexto.IdTrimestre);

    // The campo text goes into the message as the name of the field and is read as UTF-8 because
    // of its accented letters.
    const struct {
        TKVCurrency quadro;
        TKVCurrency balancete;
        const char *campo;
    } comparacoes[] = {{eventosQuadro, eventosBalancete, "Despesas com Evento/Sinistros Avisado"},
                       {outrasQuadro, outrasBalancete, "Glosas, Recuperações, Variação da PEONA e outros"}};
    for (const auto &c : comparacoes) {
        if (ValoresIguais(c.quadro, c.balancete))
            continue;
        AdicionarErro(
            QStringLiteral("Erro"),
            quadro,
            QStringLiteral("O total informado no campo \"") + QString::fromUtf8(c.campo) +
                QStringLiteral("\" no quadro de \"Segregação Corresponsabilidade\", difere da soma do balancete ") +
                kQuebraCorresp + kQuebraCorresp + QStringLiteral("Total Quadro: ") + FormatarValor(c.quadro) +
                kQuebraCorresp + QStringLiteral("Total Balancete: ") + FormatarValor(c.balancete));
    }
}
