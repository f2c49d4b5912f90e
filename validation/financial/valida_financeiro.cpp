#include "validation/financial/valida_financeiro.h"

#include "entities/quadros/idade_saldo_ativo_base_entity.h"
#include "entities/quadros/idade_saldo_ativo_in24_base_entity.h"
#include "entities/quadros/idade_saldo_passivo_base_entity.h"
#include "entities/quadros/idade_saldo_passivo_in24_base_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "periods/balance/balancete_entity.h"

#include <cmath>

namespace {

const QString kMascaraValor = QStringLiteral("###,###,###,##0.00");
const QString kQuebra = QStringLiteral("\r\n");

// A rounded decimal text ("-1234.5", "0") in the program's number format with the
// given decimals: thousands marks '.' when asked, decimal comma.
QString textoBrasileiro(const QString &decimal, int casas, bool milhares)
{
    QString inteiro = decimal;
    QString fracao;
    bool negativo = false;
    if (inteiro.startsWith(QLatin1Char('-'))) {
        negativo = true;
        inteiro.remove(0, 1);
    }
    const int ponto = inteiro.indexOf(QLatin1Char('.'));
    if (ponto >= 0) {
        fracao = inteiro.mid(ponto + 1);
        inteiro.truncate(ponto);
    }
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    fracao = fracao.leftJustified(casas, QLatin1Char('0'), true);
    if (milhares)
        for (int i = inteiro.size() - 3; i > 0; i -= 3)
            inteiro.insert(i, QLatin1Char('.'));
    const bool zero = QString(inteiro + fracao).count(QLatin1Char('0')) + inteiro.count(QLatin1Char('.')) ==
                      inteiro.size() + fracao.size();
    QString texto = (negativo && !zero ? QStringLiteral("-") : QString()) + inteiro;
    if (casas > 0)
        texto += QLatin1Char(',') + fracao;
    return texto;
}

// Decimals and thousands marks of a mask such as "###,###,##0.00".
void lerMascaraValor(const QString &mascara, int &casas, bool &milhares)
{
    const QString m = mascara.trimmed().isEmpty() ? kMascaraValor : mascara.trimmed();
    const int ponto = m.indexOf(QLatin1Char('.'));
    casas = ponto < 0 ? 0 : static_cast<int>(std::min<qsizetype>(4, m.size() - ponto - 1));
    milhares = m.left(ponto < 0 ? m.size() : ponto).contains(QLatin1Char(','));
}

QString formatarDecimal(const QString &mascara, const QString &decimal)
{
    int casas = 2;
    bool milhares = true;
    lerMascaraValor(mascara, casas, milhares);
    QString arredondado;
    if (!KVData::RoundDecimalText(decimal, casas, arredondado))
        arredondado = QStringLiteral("0");
    return textoBrasileiro(arredondado, casas, milhares);
}

bool trimestreDeMudancaDePlano(const QString &t)
{
    return t == QLatin1String("200901") || t == QLatin1String("201001") || t == QLatin1String("201101") ||
           t == QLatin1String("201201") || t == QLatin1String("201301");
}

bool sempre(const TContextoValidacao &) { return true; }

// The money columns of an ageing table: the only names a comparator puts into a statement.
QStringList colunasDeValor(const TKVTableDescription &d)
{
    QStringList out;
    for (const TKVPropertyDescription &p : d.Properties)
        if (p.Kind == TKVPropertyKind::Double && p.IsColumn)
            out << (p.Column.isEmpty() ? p.Name : p.Column);
    return out;
}

QString tabelaIdadeSaldo(const QString &lado, bool in24, QStringList &colunas)
{
    const bool ativo = lado.compare(QLatin1String("Ativo"), Qt::CaseInsensitive) == 0;
    if (!ativo && lado.compare(QLatin1String("Passivo"), Qt::CaseInsensitive) != 0)
        throw EKVError(QStringLiteral("Lado do quadro Idade de Saldos inválido: \"%1\".").arg(lado));
    if (ativo) {
        colunas = colunasDeValor(in24 ? TIdade_Saldo_Ativo_IN24Model::Description() : TIdade_Saldo_AtivoModel::Description());
        return in24 ? QStringLiteral("idade_saldo_ativo_IN24") : QStringLiteral("idade_saldo_ativo");
    }
    colunas = colunasDeValor(in24 ? TIdade_Saldo_Passivo_IN24Model::Description() : TIdade_Saldo_PassivoModel::Description());
    return in24 ? QStringLiteral("idade_saldo_passivo_IN24") : QStringLiteral("idade_saldo_passivo");
}

} // namespace

TValidaFinanceiro::TValidaFinanceiro()
    : FBalanceteDAL(std::make_unique<TBalanceteDAL>()),
      FContaServices(std::make_unique<TContaServices>()),
      FZQTBValidaErro(std::make_unique<TZQTBValidaErro>()),
      FQuery1(KVData::CreateQuery()),
      FQuery2(KVData::CreateQuery())
{
}

TValidaFinanceiro::~TValidaFinanceiro() = default;

const std::vector<TPassoValidacao> &TValidaFinanceiro::Passos()
{
    using V = TValidaFinanceiro;
    using C = const TContextoValidacao &;
    static const std::vector<TPassoValidacao> passos{
        {1, "ValidarGruposBalancete", sempre, &V::passoGruposBalancete},
        {2, "ValidarAtivoImobiliario",
         [](C c) { return c.Trimestre < QLatin1String("201001") || c.Trimestre >= QLatin1String("201201"); },
         &V::ValidarAtivoImobiliario},
        {3, "ValidarAtivoInvestimento", [](C c) { return c.Trimestre < QLatin1String("201801"); }, &V::ValidarAtivoInvestimento},
        {4, "saldos dos ativos garantidores", [](C c) { return c.Trimestre < QLatin1String("201801"); },
         &V::ValidarSaldosAtivosGarantidores},
        {5, "ValidarFluxoCaixaBalancete", sempre, &V::ValidarFluxoCaixaBalancete},
        {6, "ValidarFluxoCaixaMensal", sempre, &V::ValidarFluxoCaixaMensal},
        {7, "ValidarIdadeSaldo", sempre, &V::ValidarIdadeSaldo},
        {8, "ValidarLucroPrejuizo", sempre, &V::ValidarLucroPrejuizo},
        {9, "ValidarSolvencia", [](C c) { return c.Trimestre < QLatin1String("201601"); }, &V::ValidarSolvencia},
        {10, "ValidarIntercambio2010",
         [](C c) { return c.Trimestre >= QLatin1String("201001") && c.Trimestre <= QLatin1String("201004"); },
         &V::ValidarIntercambio2010},
        {11, "ValidarIntercambio2011",
         [](C c) { return c.Trimestre >= QLatin1String("201101") && c.Trimestre <= QLatin1String("201201"); },
         &V::ValidarIntercambio2011},
        {12, "ValidarIntercambio2012",
         [](C c) { return c.Trimestre >= QLatin1String("201201") && c.Trimestre <= QLatin1String("201301"); },
         &V::ValidarIntercambio2012},
        {13, "ValidarIntercambioEventual",
         [](C c) { return c.Trimestre >= QLatin1String("201301") && c.Trimestre <= QLatin1String("201704"); },
         &V::ValidarIntercambioEventual},
        {14, "ValidarSegregacaoPESL",
         [](C c) { return c.Trimestre >= QLatin1String("201101") && c.Trimestre <= QLatin1String("202104"); },
         &V::ValidarSegregacaoPESL},
        {15, "ValidarCorresponsabilidadeCedida", [](C c) { return c.Trimestre >= QLatin1String("201901"); },
         &V::ValidarCorresponsabilidadeCedida},
        {16, "ValidarContraprestacoesPecuniarias", [](C c) { return c.Trimestre >= QLatin1String("201901"); },
         &V::ValidarContraprestacoesPecuniarias},
        {17, "ValidarContratoEstipulado", [](C c) { return c.Trimestre >= QLatin1String("201201"); },
         &V::ValidarContratoEstipulado},
        {18, "corresponsabilidade 2011 e 2012",
         [](C c) { return c.Trimestre >= QLatin1String("201101") && c.Trimestre < QLatin1String("201301"); },
         &V::ValidarCorresponsabilidadeBalancete},
        {19, "ValidarCoberturaAssistencial", [](C c) { return c.Trimestre >= QLatin1String("201301"); },
         &V::ValidarCoberturaAssistencial},
        {20, "ExcluirTributoSaldoSemConta", sempre, &V::ExcluirTributoSaldoSemConta},
        {21, "IN 20 e conta 1319", [](C c) { return c.Trimestre >= QLatin1String("201301"); }, &V::ValidarIN20Conta1319},
        {22, "sinais do plano de contas", sempre, &V::ValidarSinaisPlanoContas},
        {23, "mudanças do plano de contas", [](C c) { return trimestreDeMudancaDePlano(c.Trimestre); }, &V::AvisarMudancaPlano},
        {24, "trimestre anterior", sempre, &V::ValidarTrimestreAnterior},
        {25, "ValidarContasSemMovimento", sempre, &V::ValidarContasSemMovimento},
        {26, "equação do balancete", sempre, &V::ValidarEquacaoBalancete},
        {27, "grupos 3 e 4 positivos", sempre, &V::ValidarGrupos3e4Positivos},
        {28, "subníveis das contas de resultado",
         [](C c) { return c.Trimestre < QLatin1String("201301") && c.DigitoBalancete != QLatin1String("4"); },
         &V::ValidarSubniveisResultado},
        {29, "resultado do período", sempre, &V::ValidarResultadoPeriodo},
        {30, "contas de compensação", sempre, &V::ValidarContasCompensacao},
        {31, "ValidarIN09xIN24", [](C c) { return c.Trimestre == QLatin1String("200901"); }, &V::ValidarIN09xIN24},
        {32, "grupo 46151900", [](C c) { return c.Trimestre == QLatin1String("201001"); }, &V::ValidarGrupo46151900},
        {33, "ValidarContraprestacaoRepassar",
         [](C c) { return c.EAdministradoraBeneficio && c.Trimestre >= QLatin1String("201601"); },
         &V::ValidarContraprestacaoRepassar},
        {34, "ValidarContraprestacaoReceber",
         [](C c) { return !c.EAdministradoraBeneficio && c.Trimestre >= QLatin1String("201601") && c.Trimestre < QLatin1String("201701"); },
         &V::ValidarContraprestacaoReceber},
        {35, "ValidarMovimentacaoPESL",
         [](C c) { return !c.EAdministradoraBeneficio && !c.EAdministradora && c.Trimestre >= QLatin1String("201601"); },
         &V::ValidarMovimentacaoPESL},
        {36, "ValidarSegregacaoCorresponsabilidade",
         [](C c) { return c.Trimestre >= QLatin1String("201801") && c.Trimestre <= QLatin1String("201804"); },
         &V::ValidarSegregacaoCorresponsabilidade},
        {37, "ValidarAgrupamentoContratos",
         [](C c) { return c.Trimestre >= QLatin1String("201701") && !c.EAdministradoraBeneficio; },
         &V::ValidarAgrupamentoContratos},
        {38, "ValidarComposicaoPFCDA", sempre, &V::ValidarComposicaoPFCDA},
        {39, "ValidarContrapEventos2018", [](C c) { return c.Trimestre == QLatin1String("201904"); },
         &V::ValidarContrapEventos2018},
        {40, "ValidarFundosInvestimentosCRC", [](C c) { return c.Trimestre >= QLatin1String("202101"); },
         &V::ValidarFundosInvestimentosCRC},
        {41, "ValidarCreditosDebitosCRC", [](C c) { return c.Trimestre >= QLatin1String("202101"); },
         &V::ValidarCreditosDebitosCRC},
        {42, "ValidarSaldoSegregacaoPESL", [](C c) { return c.Trimestre >= QLatin1String("202201"); },
         &V::ValidarSaldoSegregacaoPESL},
    };
    return passos;
}

std::vector<int> TValidaFinanceiro::PassosAplicaveis(const TContextoValidacao &contexto)
{
    std::vector<int> out;
    for (const TPassoValidacao &p : Passos())
        if (p.Construido() && p.Aplica(contexto))
            out.push_back(p.Numero);
    return out;
}

void TValidaFinanceiro::lerContexto()
{
    TKVApplication *app = TKVApplication::GetInstance();
    FIDOperadora = app->GetVar(KVAppVars::IdOperadora).toString();
    FIDTrimestre = app->GetVar(KVAppVars::IdTrimestre).toString();
    if (FIDOperadora.trimmed().isEmpty() || FIDTrimestre.trimmed().isEmpty())
        throw EKVError(QStringLiteral("Selecione a operadora e o trimestre antes de validar."));
    FDigitoBalancete = app->GetVar(KVAppVars::DigitoBalancete).toString();
    TOperadoraDAL operadora;
    FEAdministradoraBeneficio = operadora.EAdministradoraBeneficio(FIDOperadora, FIDTrimestre);
    FEAdministradora = operadora.EAdministradora(FIDOperadora, FIDTrimestre);
    FBalancete.Carregar(FIDOperadora, FIDTrimestre);
    FContextoLido = true;
}

void TValidaFinanceiro::garantirContexto()
{
    if (!FContextoLido)
        lerContexto();
}

void TValidaFinanceiro::Validar()
{
    lerContexto();
    TContextoValidacao contexto;
    contexto.Trimestre = FIDTrimestre;
    contexto.EAdministradoraBeneficio = FEAdministradoraBeneficio;
    contexto.EAdministradora = FEAdministradora;
    contexto.DigitoBalancete = FDigitoBalancete;
    for (const TPassoValidacao &passo : Passos())
        if (passo.Construido() && passo.Aplica(contexto))
            (this->*passo.Executar)();
}

void TValidaFinanceiro::FormatarValor(const QString &Mascara, QString &Texto, double Valor)
{
    if (!std::isfinite(Valor)) {
        Texto = formatarDecimal(Mascara, QStringLiteral("0"));
        return;
    }
    const QString geral = QString::number(Valor, 'g', 15);
    Texto = formatarDecimal(Mascara, geral.contains(QLatin1Char('e'), Qt::CaseInsensitive) ? QStringLiteral("0") : geral);
}

void TValidaFinanceiro::FormatarValor(const QString &Mascara, QString &Texto, const TKVCurrency &Valor)
{
    // Four decimals at most: never below 0.00001 in magnitude unless 0, never 10^15.
    Texto = formatarDecimal(Mascara, Valor.ToDecimalText(4));
}

QString TValidaFinanceiro::FormatarValor(const TKVCurrency &Valor)
{
    QString texto;
    FormatarValor(QString(), texto, Valor);
    return texto;
}

bool TValidaFinanceiro::ValoresIguais(const TKVCurrency &a, const TKVCurrency &b)
{
    return FormatarValor(a) == FormatarValor(b);
}

void TValidaFinanceiro::AdicionarErro(const QString &Tipo, const QString &Quadro, const QString &Erro,
                                      const QString &Chave)
{
    FZQTBValidaErro->AdicionarErro(Tipo, Quadro, Erro, Chave);
}

void TValidaFinanceiro::SetCorrespondenciaIN09xIN24(std::unique_ptr<TTBIN09xIN24> correspondencia)
{
    FCorrespondencia = std::move(correspondencia);
}

TKVCurrency TValidaFinanceiro::celulaIdadeSaldo(const QString &Coluna, const QString &Lado, bool in24, const QString &Dias)
{
    QStringList colunas;
    const QString tabela = tabelaIdadeSaldo(Lado, in24, colunas);
    const QString coluna = QuadroValor::ColunaPermitida(Coluna, colunas, tabela);
    bool numero = false;
    const int dias = Dias.trimmed().toInt(&numero);
    if (!numero)
        throw EKVError(QStringLiteral("Linha do quadro Idade de Saldos inválida: \"%1\".").arg(Dias));
    TKVQueryPtr q = TBalanceteDAL::Consulta(QStringLiteral("select ") + coluna + QStringLiteral(" as TotalQuadro from ") +
                                                tabela +
                                                QStringLiteral(" where id_operadora = :pid_operadora and "
                                                               "id_trimestre = :pid_trimestre and dias = :pdias"),
                                            FIDOperadora, FIDTrimestre);
    q->SetParam(QStringLiteral("pdias"), dias);
    q->Open(QStringLiteral("ler o quadro Idade de Saldos"));
    return q->Eof() ? TKVCurrency() : QuadroValor::FromField(q->FieldByName(QStringLiteral("TotalQuadro")));
}

void TValidaFinanceiro::CompararIdadeSaldo(const QStringList &Contas, const QString &Coluna, const QString &Lado,
                                           const QString &Mensagem, const QString &Dias)
{
    garantirContexto();
    const bool in24 = QuadroValor::TrimestreAtual() >= QLatin1String("200901");
    const TKVCurrency quadro = celulaIdadeSaldo(Coluna, Lado, in24, Dias);
    const bool quatroDigitos = FDigitoBalancete == QLatin1String("4");

    QString minuendo;
    QStringList parcelas;
    for (int i = 0; i < Contas.size(); ++i) {
        const QString &conta = Contas.at(i);
        if (conta.contains(QLatin1Char('-'))) {
            if (i == 0)
                minuendo = QString(conta).remove(QLatin1Char('-'));
            continue;
        }
        parcelas << (quatroDigitos ? conta.left(4) : conta);
    }
    TKVCurrency balancete = FBalancete.SomaSaldoFinal(parcelas);
    if (!minuendo.isEmpty())
        balancete = FBalancete.SaldoFinal(minuendo) - balancete;

    const QString textoQuadro = FormatarValor(quadro);
    const QString textoBalancete = FormatarValor(balancete);
    if (textoQuadro == textoBalancete)
        return;
    QStringList lista;
    for (const QString &conta : parcelas)
        if (lista.isEmpty() || lista.constLast() != conta)
            lista << conta;
    QString contas = lista.join(QStringLiteral(" + "));
    if (!minuendo.isEmpty())
        contas = minuendo + QStringLiteral(" - ") + contas;
    AdicionarErro(quatroDigitos ? QStringLiteral("Aviso") : QStringLiteral("Erro"), QStringLiteral("Idade de Saldos"),
                  Mensagem + contas + kQuebra + QStringLiteral("Quadro Idade de Saldo = ") + textoQuadro +
                      QStringLiteral("  Balancete = ") + textoBalancete);
}

void TValidaFinanceiro::CompararIdadeSaldoIN24(const QStringList &Contas, const QString &Coluna, const QString &Lado,
                                               const QString &Mensagem, const QString &Dias)
{
    garantirContexto();
    const TKVCurrency quadro = celulaIdadeSaldo(Coluna, Lado, true, Dias);
    TKVCurrency balancete;
    for (const QString &conta : Contas) {
        const TKVCurrency saldo = FBalancete.SaldoFinal(QString(conta).remove(QLatin1Char('-')));
        if (conta.contains(QLatin1Char('-')))
            balancete -= saldo;
        else
            balancete += saldo;
    }
    const QString textoQuadro = FormatarValor(quadro);
    const QString textoBalancete = FormatarValor(balancete);
    if (textoQuadro == textoBalancete)
        return;
    AdicionarErro(FDigitoBalancete == QLatin1String("4") ? QStringLiteral("Aviso") : QStringLiteral("Erro"),
                  QStringLiteral("Idade Saldo"),
                  Mensagem + kQuebra + QStringLiteral("Quadro Idade Saldo = ") + textoQuadro +
                      QStringLiteral("  Balancete = ") + textoBalancete);
}
