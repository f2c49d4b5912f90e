// The checks of the monthly movement of the claims provision (from 2017 the
// indemnifiable events): the settings the checks need, the months filled, the stored
// quarters against their trial balances and the final balance with the settings that
// the regulator refuses.
#include "validation/financial/valida_movimentacao_pesl.h"

#include "entities/model/kv_entity_base.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/period/zq_competencia_trimestral_base.h"
#include "framework/system/kv_exception.h"
#include "periods/balance/balancete_entity.h"
#include "periods/pesl/mov_pesl_lancamento_entity.h"
#include "periods/pesl/mov_pesl_parametrizacao_model.h"
#include "periods/pesl/mov_pesl_validacao_entity.h"
#include "periods/pesl/movimentacao_pesl.h"

#include <QStringList>

// Runs the checks in a fixed order, with the settings as the gate: while they are incomplete a
// single error is recorded and nothing else is examined. After that the three steps run one after
// another, and a finding in one does not stop the next.
void TValidaMovimentacaoPESL::ValidarMovimentacaoPESL()
{
    // The quarter 201701 switches the displayed name and the table together, so both must come
    // from this one flag.
    const bool de2017 = m_contexto.IdTrimestre >= QLatin1String("201701");
    const QString quadro = de2017 ? QStringLiteral("Mov Eventos Indenizáveis") : QStringLiteral("Movimentação PESL");
    const QString tabela = de2017 ? TMovPESLLancamentoDAL::TabelaLayout2017 : TMovPESLLancamentoDAL::TabelaLayout2016;
    if (!ParametrizacaoMovPESLPreenchida()) {
        AdicionarErro(
            QStringLiteral("Erro"),
            quadro,
            QStringLiteral("Para validar o quadro da ") + quadro +
                QStringLiteral(" é necessário preencher todos os campos da Parametrização de Validação que se "
                               "encontra \"opções/Validação Mov. PESL\""));
        return;
    }
    ValidarPreenchimentoMovPESL(tabela, quadro);
    ValidarMesesMovPESL(quadro);
    ValidarSaldosMovPESL(quadro);
}

bool TValidaMovimentacaoPESL::ParametrizacaoMovPESLPreenchida() { return TMovPESLValidacaoDAL().TabelaPreenchida(); }

bool TValidaMovimentacaoPESL::DataRegistroMovPESLInformada() const
{
    // Read as stored: the movement's month list would otherwise store the quarter's first
    // day as the start date, and the validation writes nothing here.
    TKVQueryPtr q = Consulta(QStringLiteral("select DTRegistro from operadora where id_operadora = "
                                            ":pid_operadora and id_trimestre = :pid_trimestre"));
    q->Open(QStringLiteral("ler a data de início da movimentação PESL"));
    // A missing operator row, a null field and a date that the table model regards as empty all
    // mean that no start date was given.
    if (q->Eof() || q->FieldValue(0).isNull())
        return false;
    return !TKVTableModel::IsEmptyDate(q->FieldValue(0).toDate());
}

// Asks for the months only once a start date is known to be stored, which keeps the promise that
// validating writes nothing. Without a date the list comes back empty, whatever it held before.
void TValidaMovimentacaoPESL::ObterMesesMovPESL(QStringList &Lista)
{
    Lista.clear();
    if (DataRegistroMovPESLInformada())
        TMovPESLLancamentoDAL().GetSLAnoMes(Lista);
}

void TValidaMovimentacaoPESL::ValidarPreenchimentoMovPESL(const QString &Tabela, const QString &Quadro)
{
    QStringList meses;
    ObterMesesMovPESL(meses);
    // An empty list gives the warning about the missing start date and ends this step, as there
    // would be no month to search.
    if (meses.isEmpty()) {
        AdicionarErro(QStringLiteral("Aviso"),
                      Quadro,
                      QStringLiteral("A data de inicio de preenchimento do quadro não foi informada"));
        return;
    }
    // From 201701 on the start date is all this step looks at; the search for a positive value
    // applies to earlier quarters.
    if (m_contexto.IdTrimestre >= QLatin1String("201701"))
        return;
    // Only the two movement tables reach this statement; the operator and every month are bound.
    if (Tabela != TMovPESLLancamentoDAL::TabelaLayout2016 && Tabela != TMovPESLLancamentoDAL::TabelaLayout2017)
        throw EKVError(QStringLiteral("Tabela da movimentação PESL inválida: \"%1\".").arg(Tabela));
    // One numbered condition is made for each month, so two months give AnoMes = :pAnoMes0 or
    // AnoMes = :pAnoMes1. The loop that binds the values must use the same numbering.
    QStringList marcas;
    for (qsizetype i = 0; i < meses.size(); ++i)
        marcas << QStringLiteral("AnoMes = :pAnoMes%1").arg(i);
    // The statement is created directly, not through Consulta, because it selects by operator and
    // months and has no quarter parameter. The parentheses around the months are needed: "and"
    // binds tighter than "or", so without them the operator filter would cover just the first
    // month.
    TKVQueryPtr q = KVData::CreateQuery(QStringLiteral("select first 1 valor from ") + Tabela +
                                        QStringLiteral(" where ID_Operadora = :pID_Operadora and (") +
                                        marcas.join(QStringLiteral(" or ")) + QStringLiteral(") and valor > 0"));
    q->SetParam(QStringLiteral("pID_Operadora"), m_contexto.IdOperadora);
    for (qsizetype i = 0; i < meses.size(); ++i)
        q->SetParam(QStringLiteral("pAnoMes%1").arg(i), meses[i]);
    q->Open(QStringLiteral("ler os valores do quadro ") + Quadro);
    // One positive value in any of the months is enough; zeros and negative amounts do not count
    // as filled.
    if (q->Eof())
        AdicionarErro(QStringLiteral("Aviso"),
                      Quadro,
                      QStringLiteral("O quadro ") + Quadro + QStringLiteral(" não foi preenchido com nenhum valor"));
}

void TValidaMovimentacaoPESL::ValidarMesesMovPESL(const QString &Quadro)
{
    // Returns without a finding, since the filling step has already warned about the missing date.
    if (!DataRegistroMovPESLInformada())
        return;
    // The quarter is turned into its monthly form first, because the list of quarters is requested
    // from a month.
    const QString mes = TZQVigenciaTrimestralBase::ConverterParaMensal(m_contexto.IdTrimestre);
    TMovPESLLancamentoDAL dal;
    QStringList trimestres;
    dal.GetListaAnoMesTrimestral(mes, trimestres);
    if (trimestres.isEmpty())
        return;
    TKVAlertList alertas;
    dal.ValidarListaDeTrimestre(alertas, trimestres);
    // The data layer reports through its own alert list. Its errors stay errors here, and every
    // other alert type becomes a warning.
    for (const auto &alerta : alertas.GetAlertList())
        AdicionarErro(alerta->AlertType == TAlertType::atError ? QStringLiteral("Erro") : QStringLiteral("Aviso"),
                      Quadro,
                      alerta->Text);
}

// Compares the final balance and then examines three settings. Each failed test adds its own
// warning, so one run can give up to four, all through the same message variable, which is read
// right after the call that receives it.
void TValidaMovimentacaoPESL::ValidarSaldosMovPESL(const QString &Quadro)
{
    TMovPESLParametrizacaoModel parametros;
    // The settings have to be loaded before their fields are passed to the tests below.
    parametros.CarregarDados();
    QString mensagem;
    if (!TMovPESLLancamentoBLL().ValidarSaldoFinal(m_contexto.IdTrimestre, mensagem))
        AdicionarErro(QStringLiteral("Aviso"), Quadro, mensagem);
    if (!TMovimentacaoPESL::ValidarRessarcimentoSUS(parametros.ResarcimentoSUS, mensagem))
        AdicionarErro(QStringLiteral("Aviso"), Quadro, mensagem);
    if (!TMovimentacaoPESL::ValidarOutrasFormasPagamento(parametros.OutrasFormaPagamento, mensagem))
        AdicionarErro(QStringLiteral("Aviso"), Quadro, mensagem);
    if (!TMovimentacaoPESL::ValidarOutrasRecCop(parametros.OutrasRecCop, mensagem))
        AdicionarErro(QStringLiteral("Aviso"), Quadro, mensagem);
}
