/*
 * Writes the parsed sections of a financial XML as database rows of one operator and quarter,
 * which the section savers take from m_operadoraId and m_trimestre, so both must hold the right
 * values before a section is saved. Sections follow one of two patterns: delete the quarter's rows
 * and insert the file's, or have m_criaTrimestre create the quarter's rows and then update them by
 * key. Totals are computed after the updates they sum. The quarter is text, four digits of year
 * and two of quarter, and decides which ageing and investment columns are written. Failures raise
 * EKVError, while ageing bands and coverage lines that match no row are noted and the import goes
 * on.
 */
#include "xml/saving/xml_financeiro_salvar.h"

#include "entities/accounting/plano_conta_periodo_entity.h"
#include "entities/model/zq_lib.h"
#include "entities/quadros/fluxo_caixa_entity.h"
#include "entities/quadros/segregacao_beneficiario_entity.h"
#include "entities/registration/operadora_entity.h"
#include "financial/ageing/idade_saldo_ativo_in24_entity.h"
#include "financial/ageing/idade_saldo_passivo_in24_entity.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "periods/balance/balancete_entity.h"
#include "xml/saving/xml_financeiro_salvar2016.h"
#include "xml/saving/xml_financeiro_salvar_lib.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

using namespace Qt::StringLiterals;
namespace XSL = XMLFinanceiroSalvarLib;
namespace ZLegado = ZQLeDIOPSFinanceiro;

namespace {
// The tables whose quarter rows the saver may delete.
const QStringList kLegadoTabelasExcluiveis{u"Balancete"_s,
                                           u"Ativo_Investimento"_s,
                                           u"Ativo_Imobiliario"_s,
                                           u"Intercambio"_s,
                                           u"Corresponsabilidade"_s,
                                           u"Contrato_Estipulado"_s,
                                           u"Intercambio_eventual"_s,
                                           u"Tributo_Conta"_s,
                                           u"Tributo_Saldo"_s};
} // namespace

// Hands the base class the fixed list of tables this saver may clear. A section that starts to use
// ExcluirTabela on another table needs that table's name in the list as well.
TXMLFinanceiroSalvar::TXMLFinanceiroSalvar(const QString &Operadora_ID, const QString &trimestre)
    : TXMLFinanceiroSalvarBase(Operadora_ID, trimestre, kLegadoTabelasExcluiveis)
{
}

// Replaces the quarter that later section savers write to. A blank value raises and leaves the
// former quarter in place. The trim serves the test only: the value is stored as given, so it must
// already have the six-digit form that the comparisons with "200901" expect.
void TXMLFinanceiroSalvar::setTrimestre(const QString &value)
{
    if (value.trimmed().isEmpty())
        throw EKVError(u"O trimestre do arquivo XML não foi informado."_s);
    m_trimestre = value;
}

// Replaces the operator under which later sections are stored. As with the quarter, blank text
// raises before the member changes, and the accepted value is kept untrimmed.
void TXMLFinanceiroSalvar::setOperadora_ID(const QString &value)
{
    if (value.trimmed().isEmpty())
        throw EKVError(u"O registro ANS da operadora do arquivo XML não foi informado."_s);
    m_operadoraId = value;
}

// Registers the operator for the quarter of the file's own period. Both the registration number
// and the quarter come from the identification passed in, not from the members, so this method
// works whether or not the setters have run.
void TXMLFinanceiroSalvar::SalvarOperadora(const ZLegado::TIdentificador &identificador)
{
    const QDate data = KVDate::ToQDate(KVDate::XMLDateToDate(identificador.Periodo));
    // Whole-number division maps the month to its quarter: May gives (5 - 1) / 3 + 1 = 2, so May
    // 2008 becomes "200802", and December gives 11 / 3 + 1 = 4. The zero padding keeps the width
    // fixed, which makes text order equal to time order.
    const QString trimestre =
        u"%1%2"_s.arg(data.year(), 4, 10, QLatin1Char('0')).arg((data.month() - 1) / 3 + 1, 2, 10, QLatin1Char('0'));
    // An operator already registered in this quarter keeps its row untouched, so importing the
    // file again neither duplicates the row nor changes its name or CNPJ.
    if (TOperadoraDAL().ExisteOperadoraCompetencia(identificador.RegistroANS, trimestre))
        return;
    auto ins = KVData::CreateQuery(
        u"insert into Operadora (id_operadora, id_trimestre, nome, cpf_cnpj) values (:o, :t, :n, :c)"_s);
    ins->SetParam(u"o"_s, identificador.RegistroANS);
    ins->SetParam(u"t"_s, trimestre);
    ins->SetParam(u"n"_s, identificador.RazaoSocial.left(60));
    ins->SetParam(u"c"_s, identificador.CNPJ);
    ins->ExecSQL(u"cadastrar a operadora do trimestre"_s);
}

// Replaces one digit of an account code with zero and hands that digit back in digito. The
// position depends on the chart: under RN322, "12345678" gives '7' and "12345608"; under another
// chart, "123456789" gives '9' and "123456780". When there is no variant the result is empty and
// digito is left as the caller passed it.
QString TXMLFinanceiroSalvar::ContaSemDigitoAto(const QString &conta, const QString &planoConta, QChar &digito)
{
    if (conta.size() != 8 && conta.size() != 9)
        return QString();
    // These are zero-based indexes, so 6 is the seventh character and 8 the ninth. The chart name
    // is compared without regard to case.
    const int posicao = planoConta.compare(u"RN322"_s, Qt::CaseInsensitive) == 0 ? 6 : 8;
    // An account of 8 characters outside RN322 ends at index 7, so it has no digit to replace;
    // without this test at() would read past the end.
    if (posicao >= conta.size())
        return QString();
    digito = conta.at(posicao);
    return conta.left(posicao) + u'0' + conta.mid(posicao + 1);
}

// Looks up an account's description, giving DescricaoConta both the code itself and its zeroed
// variant with the digit taken out. It reads m_planoContaId, so the quarter's chart must have been
// loaded first, as SalvarBalancete does. For a code without a variant, the variant is empty and
// the digit is a null QChar.
QString TXMLFinanceiroSalvar::ObterDescricaoConta(const QHash<QString, QString> &plano, const QString &conta) const
{
    QChar digito;
    const QString variante = ContaSemDigitoAto(conta, m_planoContaId, digito);
    return DescricaoConta(plano, conta, variante, digito);
}

// Replaces the quarter's trial balance. The lines are first gathered in memory with their
// descriptions settled and then written by one call, so the chart is read once for the whole list.
bool TXMLFinanceiroSalvar::SalvarBalancete(const ZLegado::TLista<ZLegado::TBalancete> &ListBalancete)
{
    ExcluirTabela(u"Balancete"_s);
    const XSL::TPlanoTrimestre plano = XSL::LerPlanoTrimestre(m_trimestre);
    // Must be set before the loop, because ObterDescricaoConta uses it to choose which digit of
    // each account to replace. A value left from another quarter could pick the wrong position.
    m_planoContaId = plano.id;
    std::vector<XSL::TContaBalancete> contas;
    for (const auto &b : ListBalancete) {
        // An account the chart does not hold (a product account of 13 digits) keeps the
        // description its file gave it, as in the layouts from 2016.
        const QString descricao = ObterDescricaoConta(plano.descricoes, b->Conta);
        contas.push_back({b->Conta,
                          descricao.isEmpty() ? b->Descricao.trimmed() : descricao,
                          b->SaldoAnterior,
                          b->Debitos,
                          b->Creditos,
                          b->SaldoFinal,
                          b->Linha});
    }
    // A text returned by GravarBalancete is a notice and not a failure: it is passed on under
    // "balancete" and the method still returns true. Real failures leave through an exception.
    if (const QString aviso = XSL::GravarBalancete(m_operadoraId, m_trimestre, contas); !aviso.isEmpty())
        Avisar(u"balancete"_s, aviso);
    return true;
}

bool TXMLFinanceiroSalvar::SalvarAtivoVinculado(const ZLegado::TAtivoVinculado &AtivoVinculado)
{
    // A failing deletion raises like any other failure, so the file is rolled back whole.
    SalvarAtivoVinculadoInvestimento(AtivoVinculado.ListAtivoInvestimento);
    SalvarAtivoVinculadoImobiliario(AtivoVinculado.ListAtivoImobiliario);
    return true;
}

namespace {
// Only an exact "N" gives "Mantenedor"; any other content, including an empty field or a
// lower-case "n", gives "Próprio".
QString salvarLegadoTipoAtivo(const QString &proprio) { return proprio == u"N"_s ? u"Mantenedor"_s : u"Próprio"_s; }
} // namespace

// Replaces the quarter's investment assets with one insert per asset. The deletion comes first, so
// an empty list leaves the quarter without rows in this table.
void TXMLFinanceiroSalvar::SalvarAtivoVinculadoInvestimento(const ZLegado::TLista<ZLegado::TAtivoInvestimento> &Lista)
{
    ExcluirTabela(u"Ativo_Investimento"_s);
    // Text comparison is enough here because the quarter has a fixed width: "200804" sorts before
    // "200901". The flag chooses the statement and also which parameters are set in the loop; the
    // two must change together, since the shorter statement has no dates, prices or asset type.
    const bool in24 = m_trimestre >= u"200901"_s;
    auto ins = KVData::CreateQuery(
        in24 ? u"insert into Ativo_Investimento (Ativo_InvestimentoID, id_operadora, id_trimestre, codigo_ativo, "
               "id_tipo_custodia, data_emissao, data_vencimento, tipo, ID_tipo_bem_investimento, quantidade, "
               "preco_unitario, valor_contabil, tipo_ativo) values (:id, :o, :t, :codigo, :custodia, :emissao, "
               ":vencimento, :tipo, :tipobem, :quantidade, :preco, :valor, :tipoativo)"_s
             : u"insert into Ativo_Investimento (Ativo_InvestimentoID, id_operadora, id_trimestre, codigo_ativo, "
               "id_tipo_custodia, ID_tipo_bem_investimento, quantidade) values (:id, :o, :t, :codigo, :custodia, "
               ":tipobem, :quantidade)"_s);
    // Operator and quarter are the same for every asset, so they are bound once, outside the loop;
    // the loop sets only what differs from row to row.
    ins->SetParam(u"o"_s, m_operadoraId);
    ins->SetParam(u"t"_s, m_trimestre);
    for (const auto &a : Lista) {
        // An asset whose type of good cannot be stored is left out and the loop goes on with the
        // next. The test stands before the sequence call, so a skipped asset uses up no
        // identifier.
        if (!TipoBemGravavel(a->TipoBem, u"ativoInvestimento, código %1"_s.arg(a->Codigo)))
            continue;
        ins->SetParam(u"id"_s, TZQLib::GetSYSSequence(u"Ativo_Investimento"_s));
        ins->SetParam(u"tipobem"_s, XSL::InteiroOuNulo(a->TipoBem, u"tipo do bem de investimento"_s));
        ins->SetParam(u"quantidade"_s, XSL::Medida(a->Quantidade));
        // Quarters before 2009 end here with the seven parameters of the short statement. Code and
        // custody go in at full length, unlike the later branch, which cuts them to 50 and 6
        // characters.
        if (!in24) {
            ins->SetParam(u"codigo"_s, a->Codigo);
            ins->SetParam(u"custodia"_s, a->Custodia);
            ins->ExecSQL(u"gravar o ativo garantidor %1"_s.arg(a->Codigo));
            continue;
        }
        ins->SetParam(u"codigo"_s, a->Codigo.left(50));
        ins->SetParam(u"custodia"_s, a->Custodia.left(6));
        ins->SetParam(u"emissao"_s, XSL::Data(a->DataEmissao));
        ins->SetParam(u"vencimento"_s, XSL::Data(a->DataVencimento));
        ins->SetParam(u"tipo"_s, a->TipoOutros.left(20));
        ins->SetParam(u"preco"_s, XSL::Valor(a->PrecoUnitario));
        ins->SetParam(u"valor"_s, XSL::Valor(a->ValorContabil));
        ins->SetParam(u"tipoativo"_s, salvarLegadoTipoAtivo(a->Proprio));
        try {
            ins->ExecSQL(u"gravar o ativo garantidor %1"_s.arg(a->Codigo));
        } catch (const EKVError &e) {
            // Raises again with a sentence naming the section before the original message. The
            // type stays EKVError, so the failure still stops the loop and reaches the caller.
            throw EKVError(u"Ocorreu um erro ao tentar salvar os ativos investimento\n\n"_s + e.message());
        }
    }
}

// Replaces the quarter's real-estate assets. Columns and values are matched by position: the 17
// names given to Inserir and the 17 values built for each property must keep the same order, so a
// new column has to be added at the same place in both lists.
void TXMLFinanceiroSalvar::SalvarAtivoVinculadoImobiliario(const ZLegado::TLista<ZLegado::TAtivoImobiliario> &Lista)
{
    ExcluirTabela(u"Ativo_Imobiliario"_s);
    auto ins = Inserir(u"Ativo_Imobiliario"_s,
                       QString(),
                       {u"id_rgi"_s,
                        u"id_tipo_bem_imobiliario"_s,
                        u"nome_cartorio"_s,
                        u"area_imovel"_s,
                        u"data_aquisicao"_s,
                        u"data_venda"_s,
                        u"data_avaliacao"_s,
                        u"rede_propria"_s,
                        u"preco_unitario"_s,
                        u"valor_contabil"_s,
                        u"endereco"_s,
                        u"numero"_s,
                        u"complemento_endereco"_s,
                        u"bairro"_s,
                        u"cep"_s,
                        u"id_municipio"_s,
                        u"tipo_ativo"_s});
    for (const auto &a : Lista) {
        // Texts are cut to 50 or 60 characters, except the postal code and the own-network mark,
        // which go in whole. Type of good, street number and municipality pass through
        // InteiroOuNulo, together with the field name to use for them.
        const QVariantList valores{a->RGI.left(50),
                                   XSL::InteiroOuNulo(a->TipoBem, u"tipo do bem imobiliário"_s),
                                   a->NomeCartorio.left(50),
                                   XSL::Medida(a->Area),
                                   XSL::Data(a->Aquisicao),
                                   XSL::Data(a->DataVenda),
                                   XSL::Data(a->DataAvaliacao),
                                   a->RedePropria,
                                   XSL::Valor(a->PrecoUnitario),
                                   XSL::Valor(a->ValorContabil),
                                   a->Logradouro.left(60),
                                   XSL::InteiroOuNulo(a->NumLogradouro, u"número do logradouro"_s),
                                   a->Complemento.left(60),
                                   a->bairro.left(60),
                                   a->CEP,
                                   XSL::InteiroOuNulo(a->MunicipioIBGE, u"município IBGE"_s),
                                   salvarLegadoTipoAtivo(a->Proprio)};
        try {
            ins.Gravar(valores, u"gravar o imóvel %1"_s.arg(a->RGI));
        } catch (const EKVError &e) {
            throw EKVError(u"Erro ao tentar salvar o ativo imobiliário no banco.\n\n"_s + e.message());
        }
    }
}

bool TXMLFinanceiroSalvar::SalvarFluxoCaixa(const ZLegado::TLista<ZLegado::TFluxoCaixa> &ListFluxoCaixa)
{
    GravarFluxoCaixa(ListFluxoCaixa, false);
    return false;
}

// Converts the day bands of the debts from 2009 on. It is passed as a function to
// GravarPassivoIN24; the credits, and the debts of earlier quarters, use the conversion of
// TXMLFinanceiroSalvar2016 instead.
int TXMLFinanceiroSalvar::ConverterDiasPassivo(const QString &dias) { return XSL::FaixaDias(dias, u"dias"_s); }

// Notes an ageing band that the quarter has no row for, with the side and the days as the file
// wrote them, instead of raising. The import continues and the other bands are still stored.
void TXMLFinanceiroSalvar::FaixaNaoGravada(const QString &lado, const QString &dias)
{
    // Passing both texts in one arg call replaces the markers in a single pass, so a percent sign
    // inside the file's days text is not taken for another marker.
    NaoGravado(
        u"idadeSaldo, %1, dias %2"_s.arg(lado, dias),
        u"O trimestre não tem a faixa de dias \"%1\" na idade de saldos; os valores não foram importados."_s.arg(dias));
}

namespace {
// The ageing columns of the quarters before 2009, then of the IN 24, in the order the
// saver gives their values.
const QStringList kLegadoColunasAtivo{u"plano_individual"_s,
                                      u"plano_coletivo_pre"_s,
                                      u"plano_coletivo_pos"_s,
                                      u"taxa_adm"_s,
                                      u"creditos_de_operadoras"_s,
                                      u"outros_creditos"_s};
// Four columns, in the order of the events, operator, commercial and other debts that
// SalvarIdadeSaldo puts in its list.
const QStringList kLegadoColunasPassivo{
    u"evento_liquidar"_s, u"debito_com_operadora"_s, u"comercializacao_s_operacoes"_s, u"outros_debitos"_s};
// The first nine columns are the credits with a plan, the tenth holds the other credits without a
// plan and the eleventh is the total. SalvarIdadeSaldo builds its values in these three steps, so
// a column may not be moved here alone.
const QStringList kLegadoColunasAtivoIN24{u"individual_pre"_s,
                                          u"individual_pos"_s,
                                          u"coletivo_pre"_s,
                                          u"coletivo_pos"_s,
                                          u"convenio_receber"_s,
                                          u"taxa_adm"_s,
                                          u"credito_operadoras"_s,
                                          u"participacao_beneficiario"_s,
                                          u"outros_creditos"_s,
                                          u"outros_creditos_nao_planos"_s,
                                          u"total"_s};
} // namespace

// Stores the ageing of credits and debts by updating the quarter's rows, one for each band of
// days. The rows are created first, because an update can only fill a band that exists; a band
// without a row makes Gravar return false and is reported through FaixaNaoGravada.
bool TXMLFinanceiroSalvar::SalvarIdadeSaldo(const ZLegado::TLista<ZLegado::TIdadeSaldoPassivo> &ListIdadeSaldoPassivo,
                                            const ZLegado::TLista<ZLegado::TIdadeSaldoAtivo> &ListIdadeSaldoAtivo)
{
    m_criaTrimestre.CriarIdadeSaldo();
    const QString acaoAtivo = u"gravar a idade de saldo dos créditos"_s;
    // Quarters up to "200804" go to the older pair of tables. Their credit table has six value
    // columns, so the individual post-paid credits, agreements receivable, beneficiary
    // participation and credits without a plan are not written for them.
    if (m_trimestre < u"200901"_s) {
        auto ativo = Atualizar(u"Idade_Saldo_Ativo"_s, kLegadoColunasAtivo, {u"dias"_s});
        for (const auto &a : ListIdadeSaldoAtivo) {
            const int dias = TXMLFinanceiroSalvar2016::ConverterDias(a->Dias);
            if (!ativo.Gravar(XSL::Valores({a->individualPre,
                                            a->coletivoPre,
                                            a->coletivoPos,
                                            a->taxaAdm,
                                            a->credOper,
                                            a->outrosCredComPlano}),
                              {dias},
                              acaoAtivo))
                FaixaNaoGravada(u"ativo"_s, a->Dias);
        }
        auto passivo = Atualizar(u"Idade_Saldo_Passivo"_s, kLegadoColunasPassivo, {u"dias"_s});
        for (const auto &p : ListIdadeSaldoPassivo) {
            const int dias = TXMLFinanceiroSalvar2016::ConverterDias(p->Dias);
            const QVariantList valores{XSL::Valor(XSL::Texto(p->Eventos)),
                                       XSL::Valor(XSL::Texto(p->DebOper)),
                                       XSL::Valor(XSL::Texto(p->Comercial)),
                                       XSL::Valor(XSL::Texto(p->OutrosDebOper))};
            if (!passivo.Gravar(valores, {dias}, u"gravar a idade de saldo dos débitos"_s))
                FaixaNaoGravada(u"passivo"_s, p->Dias);
        }
    } else {
        auto ativo = Atualizar(u"Idade_Saldo_Ativo_IN24"_s, kLegadoColunasAtivoIN24, {u"dias"_s});
        for (const auto &a : ListIdadeSaldoAtivo) {
            const int dias = TXMLFinanceiroSalvar2016::ConverterDias(a->Dias);
            // The total column sums the credits with a plan: all but the last column.
            const std::initializer_list<TKVCurrency> comPlano{a->individualPre,
                                                              a->individualPos,
                                                              a->coletivoPre,
                                                              a->coletivoPos,
                                                              a->convReceber,
                                                              a->taxaAdm,
                                                              a->credOper,
                                                              a->partBenefES,
                                                              a->outrosCredComPlano};
            QVariantList valores = XSL::Valores(comPlano);
            // The order follows the last two columns: first the credits without a plan, then the
            // total. With 100 and 20 among the nine credits, zero in the others and 5 without a
            // plan, the tenth column gets 5 and the total 120, not 125.
            valores << XSL::Valor(a->outrosCredSemPlano) << XSL::Valor(XSL::Soma(comPlano));
            if (!ativo.Gravar(valores, {dias}, acaoAtivo))
                FaixaNaoGravada(u"ativo"_s, a->Dias);
        }
        // The member pointer tells the shared routine which field of each item holds the days, and
        // the function tells it how to turn them into a band.
        GravarPassivoIN24(ListIdadeSaldoPassivo, &ZLegado::TIdadeSaldoPassivo::Dias, &ConverterDiasPassivo);
    }
    // Runs after both branches, once the credits and the debts are in place, since totals taken
    // earlier would miss the later updates.
    TotalizarIdadeSaldo();
    return true;
}

// Fills the quarter's profit or loss lines, matching each item's Conta to id_identificador. The
// lines are created before the loop and totalled after it, so the totals see every value of the
// file.
bool TXMLFinanceiroSalvar::SalvarLucroPrejuizos(const ZLegado::TLista<ZLegado::TLucroPrejuizo> &ListLucroPrejuizo)
{
    m_criaTrimestre.CriarLucroPrejuizo();
    auto upd = Atualizar(u"Lucro_Prejuizo"_s, {u"valor"_s}, {u"id_identificador"_s});
    for (const auto &l : ListLucroPrejuizo)
        upd.Gravar({XSL::Valor(l->Valor)}, {l->Conta}, u"gravar a linha %1 do lucro ou prejuízo"_s.arg(l->Conta));
    XSL::TotalizarLucroPrejuizo(m_operadoraId, m_trimestre);
    return true;
}

// Uses both ways of storing: the equity lines exist after CriarSolvencia and are updated by their
// identifier, while the participations have no prepared rows to fill and are inserted one by one.
bool TXMLFinanceiroSalvar::SalvarSolvencia(
    const ZLegado::TLista<ZLegado::TSolvenciaLancInformacoes> &Informacoes,
    const ZLegado::TLista<ZLegado::TSolvenciaParticipacaoCogenere> &Participacoes)
{
    m_criaTrimestre.CriarSolvencia();
    auto upd = Atualizar(u"Solvencia_Patrimonio"_s, {u"valor"_s}, {u"id_identificador"_s});
    for (const auto &s : Informacoes)
        upd.Gravar({XSL::Valor(s->Valor)}, {s->Conta}, u"gravar o patrimônio da solvência"_s);
    auto ins = Inserir(u"Solvencia_Participacao"_s, QString(), {u"cpf_cnpj"_s, u"tipo_empresa"_s, u"valor"_s});
    // Any type other than Seguradora is stored as "Operadora".
    for (const auto &p : Participacoes)
        ins.Gravar({p->CNPJ,
                    p->Tipo == ZLegado::TTIpoSolvencia::Seguradora ? u"Seguradora"_s : u"Operadora"_s,
                    XSL::Valor(p->Valor)},
                   u"gravar a participação da solvência"_s);
    return true;
}

// Replaces the quarter's exchange balances in two passes over the list. The first registers the
// counterpart operators and the second inserts the balances that refer to them, so the
// registration has to stay ahead of the inserts.
bool TXMLFinanceiroSalvar::SalvarIntercambio(const ZLegado::TLista<ZLegado::TIntercambio> &ListIntercambio)
{
    ExcluirTabela(u"Intercambio"_s);
    std::vector<TOperadoraEntity> operadoras;
    for (const auto &i : ListIntercambio) {
        TOperadoraEntity entidade;
        entidade.cpf_cnpj = i->cnpjNaoOperadora;
        entidade.ID_Operadora = i->RegistroOperadora;
        entidade.Nome = XSL::NomeOperadoraImportada();
        // A blank CNPJ of a non-operator means the counterpart is known by its ANS registration
        // and gives "S"; a filled one gives "N".
        entidade.Operadora_ANS = i->cnpjNaoOperadora.trimmed().isEmpty() ? u"S"_s : u"N"_s;
        operadoras.push_back(entidade);
    }
    XSL::RegistrarOperadoras(operadoras);
    auto ins = Inserir(u"Intercambio"_s, u"IntercambioID"_s, {u"Tipo"_s, u"Id_operadora_ANS"_s, u"Saldo"_s, u"cnpj"_s});
    // Amounts receivable are stored as "R" and any other type as "P".
    for (const auto &i : ListIntercambio)
        ins.Gravar({i->TipoIntercambio == ZLegado::TTipoIntercambio::IntercambioAReceber ? u"R"_s : u"P"_s,
                    i->RegistroOperadora,
                    XSL::Valor(i->SaldoIntercambio),
                    i->cnpjNaoOperadora},
                   u"gravar o intercâmbio"_s);
    return true;
}

// Replaces the quarter's co-responsibility balances, marking transferred ones "T" and any other
// type "A". Unlike SalvarIntercambio, it does not register the counterpart operators.
bool TXMLFinanceiroSalvar::SalvarCorresponsabilidade(const ZLegado::TLista<ZLegado::TCorresponsabilidade> &Lista)
{
    ExcluirTabela(u"Corresponsabilidade"_s);
    auto ins = Inserir(u"Corresponsabilidade"_s, QString(), {u"tipo"_s, u"id_operadora_ans"_s, u"saldo"_s});
    for (const auto &c : Lista)
        ins.Gravar({c->TTipoCorresponsabilidade == ZLegado::TTipoCorresponsabilidade::CorresponsabilidadeTransferida
                        ? u"T"_s
                        : u"A"_s,
                    c->RegistroOperadora,
                    XSL::Valor(c->SaldoIntercambio)},
                   u"gravar a corresponsabilidade"_s);
    return true;
}

// Stores the claims split at 30 days, taken from the first item only; further items are ignored.
// The quarter's rows are created before the empty test, so a file without this section still gets
// them, and the method returns false.
bool TXMLFinanceiroSalvar::SalvarSegregacao(const ZLegado::TLista<ZLegado::TSegregacao> &ListSegregacao)
{
    m_criaTrimestre.CriarSegregacaoPESL();
    if (ListSegregacao.empty())
        return false;
    // The empty test above must stay before this line, since an empty list has no first item to
    // refer to.
    const ZLegado::TSegregacao &s = *ListSegregacao.front();
    Atualizar(u"Segregacao"_s, {u"Valor_Ate_30dias"_s, u"Valor_Mais_30dias"_s})
        .Gravar(XSL::Valores({s.EventoSinistrosAte, s.EventoSinistrosPos}), {}, u"gravar a segregação da PESL"_s);
    // The count stored for the previous exercise carries the file's 30 or 60 days.
    XSL::GravarQuantidadeBeneficiario(m_operadoraId,
                                      TSegregacao_BeneficiarioDAL::ObterExercicioAnterior(m_trimestre),
                                      s.TipoSinistro == ZLegado::TTipoSinistro::ProvEventoSinistrosLiq60 ? 99999
                                                                                                         : 100000);
    return true;
}

// Replaces the quarter's stipulated contracts, reducing each item to the operator's registration
// and the value before the shared routine writes them together.
bool TXMLFinanceiroSalvar::SalvarContratoEstipulado(const ZLegado::TLista<ZLegado::TContratoEstipulado> &Lista)
{
    ExcluirTabela(u"Contrato_Estipulado"_s);
    std::vector<XSL::TLinhaContratoEstipulado> contratos;
    for (const auto &c : Lista)
        contratos.push_back({c->RegistroOperadora, c->ValorContratoEstipulado});
    XSL::GravarContratoEstipulado(m_operadoraId, m_trimestre, contratos);
    return true;
}

// Recomputes the coverage totals from seven procedures and four origins. The names are the two
// halves of the value columns: valorConsulta and RP stand for ValorConsultaRP. The last argument
// is the same four origins followed by "TT".
void TXMLFinanceiroSalvar::TotalizarCobertura()
{
    static const QStringList procedimentos{u"valorConsulta"_s,
                                           u"valorExame"_s,
                                           u"valorTerapia"_s,
                                           u"valorIntern"_s,
                                           u"valorAtendimento"_s,
                                           u"valorDespesas"_s,
                                           u"valorOdontologico"_s};
    static const QStringList origens{u"RP"_s, u"RC"_s, u"RE"_s, u"IE"_s};
    XSL::TotalizarCobertura(m_operadoraId, m_trimestre, procedimentos, origens, origens + QStringList{u"TT"_s});
}

// Updates the quarter's coverage lines, found by type, coverage and plan. Hospital and dental
// values go to the same table through two separate column lists, so storing one kind does not
// overwrite the other's columns in a shared line.
bool TXMLFinanceiroSalvar::SalvarCoberturaAssistecial(
    const ZLegado::TLista<ZLegado::TCoberturaAssistencialHospitalar> &Hospitalar,
    const ZLegado::TLista<ZLegado::TCoberturaAssistencialOdontologica> &Odontologica)
{
    m_criaTrimestre.CriarCoberturaAssistencial();
    // Six procedures with four origins each make 24 columns, always in the order RP, RC, RE, IE.
    // The values built for each hospital item follow this order exactly; a swap in one list would
    // put amounts under the wrong origin without raising.
    static const QStringList colunas{
        u"ValorConsultaRP"_s,    u"ValorConsultaRC"_s,    u"ValorConsultaRE"_s,    u"ValorConsultaIE"_s,
        u"ValorExameRP"_s,       u"ValorExameRC"_s,       u"valorExameRE"_s,       u"valorExameIE"_s,
        u"ValorTerapiaRP"_s,     u"valorTerapiaRC"_s,     u"ValorTerapiaRE"_s,     u"ValorTerapiaIE"_s,
        u"valorInternRP"_s,      u"ValorInternRC"_s,      u"ValorInternRE"_s,      u"valorInternIE"_s,
        u"ValorAtendimentoRP"_s, u"ValorAtendimentoRC"_s, u"ValorAtendimentoRE"_s, u"ValorAtendimentoIE"_s,
        u"valorDespesasRP"_s,    u"valorDespesasRC"_s,    u"valorDespesasRE"_s,    u"valorDespesasIE"_s};
    static const QStringList odonto{
        u"valorOdontologicoRP"_s, u"valorOdontologicoRC"_s, u"valorOdontologicoRE"_s, u"valorOdontologicoIE"_s};
    const QStringList chaves{u"tipo"_s, u"cobertura"_s, u"plano"_s};
    auto hospitalar = Atualizar(u"Cobert_Assist"_s, colunas, chaves);
    auto odontologica = Atualizar(u"Cobert_Assist"_s, odonto, chaves);
    // Shared by both kinds of coverage. A line the quarter does not have is added to m_naoGravados
    // with its three keys, and the remaining lines are still stored.
    const auto atualizar = [&](XSL::TAtualizaLinhas &linhas,
                               const QString &tipo,
                               const QString &cobertura,
                               const QString &planoDto,
                               const QVariantList &valores) {
        if (!linhas.Gravar(valores, {tipo, cobertura, planoDto}, u"gravar a cobertura assistencial"_s))
            m_naoGravados.push_back(
                {u"coberturaAssistencial, tipo %1, cobertura %2, plano %3"_s.arg(tipo, cobertura, planoDto),
                 u"O trimestre não tem a linha da cobertura assistencial do tipo \"%1\", cobertura "
                 u"\"%2\" e plano \"%3\"; os valores não foram importados."_s.arg(tipo, cobertura, planoDto)});
    };
    for (const auto &h : Hospitalar)
        atualizar(
            hospitalar,
            h->Tipo,
            h->Cobertura,
            h->Plano,
            XSL::Valores({h->ValorConsultaRP,    h->ValorConsultaRC,    h->ValorConsultaRE,    h->ValorConsultaIE,
                          h->ValorExameRP,       h->ValorExameRC,       h->valorExameRE,       h->valorExameIE,
                          h->ValorTerapiaRP,     h->valorTerapiaRC,     h->ValorTerapiaRE,     h->ValorTerapiaIE,
                          h->ValorInternRP,      h->ValorInternRC,      h->valorInternRE,      h->valorInternIE,
                          h->ValorAtendimentoRP, h->ValorAtendimentoRC, h->ValorAtendimentoRE, h->ValorAtendimentoIE,
                          h->valorDespesasRP,    h->valorDespesasRC,    h->valorDespesasRE,    h->valorDespesasIE}));
    TotalizarCobertura();
    for (const auto &o : Odontologica)
        atualizar(
            odontologica,
            o->Tipo,
            o->Cobertura,
            o->Plano,
            XSL::Valores(
                {o->valorOdontologicoRP, o->valorOdontologicoRC, o->valorOdontologicoRE, o->valorOdontologicoIE}));
    // The dental columns are part of the totals too, so the totals computed after the hospital
    // lines are out of date once the dental values are in.
    TotalizarCobertura();
    return true;
}

// Replaces the quarter's occasional exchange. The operators are registered before any line is
// written, and the lines pass through SomarIntercambioEventual in memory, so the table is written
// once from the finished list.
bool TXMLFinanceiroSalvar::SalvarIntercambioEventual(const ZLegado::TLista<ZLegado::TIntercambioEventual> &Lista)
{
    ExcluirTabela(u"Intercambio_eventual"_s);
    QStringList registros;
    for (const auto &i : Lista)
        registros << i->RegistroOperadora;
    XSL::RegistrarOperadorasANS(registros);
    std::vector<XSL::TLinhaIntercambioEventual> linhas;
    // Raised before use, so the first item of the file gets position 1, the second 2, and so on in
    // list order.
    int posicao = 0;
    for (const auto &i : Lista)
        XSL::SomarIntercambioEventual(
            linhas,
            {i->TipoIntercambio == ZLegado::TTipoIntercambio::IntercambioAReceber ? u"R"_s : u"P"_s,
             i->RegistroOperadora,
             i->TipoCobertura,
             i->DataVencimento,
             i->SaldoIntercambio,
             ++posicao});
    XSL::GravarIntercambioEventual(m_operadoraId, m_trimestre, linhas);
    return true;
}

// Replaces the quarter's tax accounts and the cooperative members' current account. Both tables
// are cleared before anything is inserted, so rows of an earlier import do not remain even when
// the new file has no items.
bool TXMLFinanceiroSalvar::SalvarIN20(const ZLegado::TLista<ZLegado::TIN20> &ListIN20,
                                      const ZLegado::TLista<ZLegado::TlancContaCorrenteCooperado> &Lancamentos)
{
    ExcluirTabela(u"Tributo_Conta"_s);
    ExcluirTabela(u"Tributo_Saldo"_s);
    std::vector<XSL::TTributoConta> contas;
    for (const auto &i : ListIN20)
        contas.push_back({i->Codigo,
                          i->DTCompetencia,
                          i->ValorInicialTrim,
                          i->ValorPagoTrim,
                          i->ValorAtualMone,
                          i->valorSaldoFinalTrim});
    XSL::GravarTributoContas(m_operadoraId, m_trimestre, contas);
    // The members' entries are stored under the code of the first tax item. Without a tax item
    // there is no such code, so the method ends here with false and any entries in the file are
    // not stored.
    if (ListIN20.empty())
        return false;
    std::vector<XSL::TLancamentoCooperado> lancamentos;
    for (const auto &l : Lancamentos)
        lancamentos.push_back(XSL::LancamentoCooperado(*l, l->dataCompetencia));
    XSL::GravarContaCorrenteCooperado(m_operadoraId, m_trimestre, ListIN20.front()->Codigo, lancamentos);
    return true;
}
