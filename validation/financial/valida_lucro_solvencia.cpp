// The profit-and-loss quadro against the variation of group 256, and the solvency
// quadros of the layouts before 2016 with their participations' link to the
// controlled companies.
#include "validation/financial/valida_lucro_solvencia.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "financial/solvency/solvencia_quadro.h"
#include "periods/balance/balancete_entity.h"

namespace {

// Line break placed inside the long participation finding, which spreads over several lines of
// text.
const QString kQuebraSolvencia = QStringLiteral("\r\n");

} // namespace

// Takes the stored row identified as TOTAL instead of adding up the other rows, so the comparison
// with group 256 is only as good as that row. A quadro without a TOTAL row counts as zero.
TKVCurrency TValidaLucroSolvencia::GetTotalLucroPrejuizo()
{
    TKVQueryPtr q = Consulta(QStringLiteral("select valor from Lucro_Prejuizo where id_operadora = :pid_operadora "
                                            "and id_trimestre = :pid_trimestre and id_identificador = "
                                            ":pid_identificador"));
    q->SetParam(QStringLiteral("pid_identificador"), QStringLiteral("TOTAL"));
    q->Open(QStringLiteral("ler o total do quadro Lucros ou Prejuízos"));
    return q->Eof() ? TKVCurrency() : QuadroValor::FromField(q->FieldValue(0));
}

TKVCurrency TValidaLucroSolvencia::GetVariacaoConta256()
{
    const TContaBalancete *conta = m_contexto.Balancete.Conta(QStringLiteral("256"));
    return conta ? conta->SaldoFinal - conta->SaldoAnterior : TKVCurrency();
}

// Checks first that the quadro holds something, then that its total agrees with the movement of
// account 256. Both findings are warnings.
void TValidaLucroSolvencia::ValidarLucroPrejuizo()
{
    m_contexto.NomeQuadro = QStringLiteral("Lucros e Prejuizo");
    // One row is enough to prove the quadro filled. The test is for a value different from zero,
    // since losses may be negative.
    TKVQueryPtr q = Consulta(QStringLiteral("select first 1 id_identificador from lucro_prejuizo where "
                                            "id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and "
                                            "valor <> 0"));
    q->Open(QStringLiteral("ler o quadro Lucros ou Prejuízos"));
    if (q->Eof()) {
        AdicionarErro(QStringLiteral("Aviso"),
                      QStringLiteral("Lucros ou Prejuízos"),
                      QStringLiteral("O Quadro Lucro ou Prejuízo não foi preenchido."));
        return;
    }
    // Quarters are six-character texts with the year first, so plain text order is also time
    // order. Before 201201 only the filling is checked.
    if (m_contexto.IdTrimestre < QLatin1String("201201"))
        return;
    const TKVCurrency total = GetTotalLucroPrejuizo();
    const TKVCurrency variacao = GetVariacaoConta256();
    const QString mascara = QStringLiteral("###,###,###,##0.00");
    QString textoTotal;
    QString textoVariacao;
    FormatarValor(mascara, textoTotal, total);
    FormatarValor(mascara, textoVariacao, variacao);
    // The formatted texts are compared, not the amounts, so a difference that disappears at two
    // decimals raises nothing: 1234.5601 and 1234.56 both read 1.234,56. The same texts then go
    // into the message, so the reader sees exactly what was compared.
    if (textoTotal != textoVariacao)
        AdicionarErro(QStringLiteral("Aviso"),
                      QStringLiteral("Lucro ou Prejuízo "),
                      QStringLiteral("O Total de variação do quadro Lucros ou Prejuizos (") + textoTotal +
                          QStringLiteral(") está divergente da variação do grupo 256 (Saldo Final - Saldo Inicial) ") +
                          textoVariacao);
}

// True when the controlled company with this CNPJ has a classification starting with a capital C.
// A company that is not registered for the quarter gives false, just like one with another
// classification, and the caller reports both with the same message.
bool TValidaLucroSolvencia::ControladaCongenere(const QString &Cnpj)
{
    TKVQueryPtr q = Consulta(QStringLiteral("select classificacao from CONTROLADA where id_operadora = "
                                            ":pid_operadora and id_trimestre = :pid_trimestre and cpf_cnpj = :pcnpj"));
    q->SetParam(QStringLiteral("pcnpj"), Cnpj);
    q->Open(QStringLiteral("ler a classificação da controlada"));
    return !q->Eof() && q->FieldValue(0).toString().startsWith(QLatin1Char('C'));
}

void TValidaLucroSolvencia::ValidarSolvencia()
{
    // Leaves before the section name is set, so from 201601 on the context keeps the name given by
    // the previous check.
    if (m_contexto.IdTrimestre >= QLatin1String("201601"))
        return;
    m_contexto.NomeQuadro = QStringLiteral("Solvência");
    QString tipo = QStringLiteral("Operadora");
    // Before 201001 the modality decides which company type is looked up: SEGUR and SGSAU select
    // the Seguradora rows. Other modalities, a missing operator row and later quarters stay with
    // Operadora. The type filters both queries below and appears in their messages.
    if (m_contexto.IdTrimestre < QLatin1String("201001")) {
        TKVQueryPtr op = Consulta(QStringLiteral("select id_modalidade from operadora where id_operadora = "
                                                 ":pid_operadora and id_trimestre = :pid_trimestre"));
        op->Open(QStringLiteral("ler a modalidade da operadora"));
        const QString modalidade = op->Eof() ? QString() : op->FieldValue(0).toString().trimmed().toUpper();
        if (modalidade == QLatin1String("SEGUR") || modalidade == QLatin1String("SGSAU"))
            tipo = QStringLiteral("Seguradora");
    }
    // Only a positive value counts as filled, so a quadro holding just zeros or negative amounts
    // is also reported. The check goes on to the participations either way.
    TKVQueryPtr patrimonio = Consulta(QStringLiteral(
        "select first 1 id_identificador from solvencia_patrimonio where id_operadora = :pid_operadora and "
        "id_trimestre = :pid_trimestre and tipo_empresa = :ptipo_empresa and valor > 0"));
    patrimonio->SetParam(QStringLiteral("ptipo_empresa"), tipo);
    patrimonio->Open(QStringLiteral("ler o quadro Solvência (Patrimônio)"));
    if (patrimonio->Eof())
        AdicionarErro(QStringLiteral("Aviso"),
                      QStringLiteral("Solvência"),
                      QStringLiteral("O Quadro Solvência (Patrimônio) da ") + tipo +
                          QStringLiteral(" não foi informado."));

    TKVQueryPtr participacoes = Consulta(
        QStringLiteral("select cpf_cnpj from solvencia_participacao where id_operadora = :pid_operadora and "
                       "id_trimestre = :pid_trimestre and tipo_empresa = :ptipo_empresa order by cpf_cnpj"));
    participacoes->SetParam(QStringLiteral("ptipo_empresa"), tipo);
    participacoes->Open(QStringLiteral("ler o quadro Solvência (Participações)"));
    if (participacoes->Eof())
        AdicionarErro(QStringLiteral("Aviso"),
                      QStringLiteral("Solvência"),
                      QStringLiteral("O Quadro Solvência (Participações) da ") + tipo +
                          QStringLiteral(" não foi informado."));
    // Each participation costs one more query, to find its company among the controlled ones. With
    // no participations the warning above is the only result and the loop does not run.
    for (; !participacoes->Eof(); participacoes->Next()) {
        const QString cnpj = participacoes->FieldValue(0).toString();
        if (ControladaCongenere(cnpj))
            continue;
        // The message shows the CNPJ with its mask, while the key of the finding is built from the
        // company type and the CNPJ as stored.
        AdicionarErro(
            QStringLiteral("Erro"),
            QStringLiteral("Solvência Participação"),
            QStringLiteral("Foi preenchido \"Participação Direta/Indireta\" em outras operadoras no quadro "
                           "\"Solvência\" e esta operadora não esta relacionada no quadro \"Controladas\" como "
                           "\"Congênere\". Obs. Caso esteja informado como \"Outras e/ou Hospital\" a operadora "
                           "deverá proceder o") +
                kQuebraSolvencia + QStringLiteral(" reenvio do DIOPS Cadastral informando a opção \"Congênere\".") +
                kQuebraSolvencia + kQuebraSolvencia + QStringLiteral("CNPJ: ") +
                KVString::FormatMask(cnpj, TFormatMask::fmCNPJ),
            TSolvenciaQuadro::ChaveParticipacao(tipo, cnpj));
    }
}
