/*
 * Writes the sections of a financial XML of the 2016 layouts into one operator's quarter. Sections
 * follow one of two paths: the quarter's rows are deleted and the file's inserted, or the
 * quarter's fixed lines are created or zeroed first and then updated by key. On the second path
 * several sections report a file line that matches no stored line and go on, while a database
 * failure raises. Totals are worked out after the section's lines are stored. Loops reuse one
 * statement, so each pass must bind every parameter that varies.
 */
#include "xml/saving/xml_financeiro_salvar2016.h"

#include "xml/saving/xml_financeiro_salvar_lib.h"

#include "entities/accounting/plano_conta_periodo_entity.h"
#include "entities/model/zq_lib.h"
#include "entities/accounting/movimentacao_diops.h"
#include "entities/quadros/cp_receber_entity.h"
#include "entities/quadros/cp_receber_lancamento_entity.h"
#include "entities/quadros/cp_repassar_entity.h"
#include "entities/quadros/fluxo_caixa_entity.h"
#include "entities/quadros/quadro_analitico_entity.h"
#include "entities/reference/tb_operadora_entity.h"
#include "entities/registration/operadora_entity.h"
#include "entities/quadros/segregacao_beneficiario_entity.h"
#include "financial/ageing/idade_saldo_ativo_in24_entity.h"
#include "financial/ageing/idade_saldo_passivo_in24_entity.h"
#include "financial/crc/creditos_debitos_crc_dao.h"
#include "financial/crc/creditos_debitos_crc_entity.h"
#include "financial/crc/fundos_investimentos_crc_dao.h"
#include "financial/crc/fundos_investimentos_crc_entity.h"
#include "financial/market_risk/risco_mercado_conta_dao.h"
#include "financial/market_risk/risco_mercado_dao.h"
#include "database/foltra_reference_lists.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_strings.h"
#include "periods/balance/balancete_entity.h"

#include <QVariant>
#include <algorithm>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;
using namespace ZQxmlFinanceiro2016;

namespace XSL = XMLFinanceiroSalvarLib;

TXMLFinanceiroSalvar2016::TXMLFinanceiroSalvar2016(const QString &Operadora_ID, const QString &trimestre)
    : TXMLFinanceiroSalvarBase(Operadora_ID, trimestre, TabelasExcluiveis())
{
}

// Matches the ExcluirTabela calls of this class one for one. A new section that clears its table
// by quarter needs its entry here as well. Tables cleared by month have their own list in
// ExcluirMeses.
const QStringList &TXMLFinanceiroSalvar2016::TabelasExcluiveis()
{
    // A function-local static is built on the first call, so the constructor can hand the list to
    // the base before any member of this object exists.
    static const QStringList tabelas{u"Balancete"_s,
                                     u"Ativo_Investimento"_s,
                                     u"Ativo_Imobiliario"_s,
                                     u"Contrato_Estipulado"_s,
                                     u"QUADROANALITICO"_s,
                                     u"SEGREGACAOCORRESP"_s,
                                     u"ComposicaoPFCDA"_s,
                                     u"Contrato"_s,
                                     u"Intercambio_eventual"_s,
                                     u"Tributo_Conta"_s,
                                     u"RISCO_MERCADO"_s};
    return tabelas;
}

// Works with the registration and quarter written in the file's identification, not with the ones
// the saver was built for. An existing row for that pair is left as it is, so importing again does
// not change it.
void TXMLFinanceiroSalvar2016::SalvarOperadora(const TIdentificador &identificador)
{
    // The quarter key is the year followed by two digits: year 2016 and quarter 1 give "201601".
    const QString trimestre = identificador.Ano + KVString::StrZero(identificador.Trimestre, 2);
    TOperadoraDAL dal;
    if (dal.ExisteOperadoraCompetencia(identificador.Registro, trimestre))
        return;
    // The row FindLast loads is the base of the new one. Only the key and the CNPJ are
    // overwritten, so the other fields it filled carry over into the new quarter. The values must
    // be set after FindLast, or the loaded row would replace them.
    TOperadoraModel model;
    dal.FindLast(model, identificador.Registro, trimestre);
    model.SetValue(u"id_operadora"_s, identificador.Registro);
    model.SetValue(u"id_trimestre"_s, trimestre);
    model.SetValue(u"cpf_cnpj"_s, identificador.CNPJ);
    dal.Insert(model);
}

QString TXMLFinanceiroSalvar2016::ObterDescricaoConta(const QHash<QString, QString> &plano, const QString &conta) const
{
    // The cooperative-act digit is the seventh character of the account in every chart of these layouts.
    if (conta.size() != 8 && conta.size() != 9)
        return DescricaoConta(plano, conta, QString(), QChar());
    // Account "311111118" has '1' as its seventh character, so the variant looked up is
    // "311111018" and the digit passed along is '1'. The size test above keeps at(6) within the
    // text; an account of any other length goes in with no variant and a null digit.
    return DescricaoConta(plano, conta, conta.left(6) + u'0' + conta.mid(7), conta.at(6));
}

// Stores a balance already held in memory through the same row-by-row writer that BalanceteEmFluxo
// gives to a caller, so both routes share the lookup of descriptions and the closing step.
bool TXMLFinanceiroSalvar2016::SalvarBalancete(const TLista<ZQxmlFinanceiro2016::TBalancete> &ListBalancete)
{
    // The lookup gives the file line of the first item whose account matches under
    // MesmaContaBalancete, or 0 when none does. It scans the list on each call and holds it by
    // reference, which is enough because the writer ends with this method.
    TBalanceteEmFluxo balancete = BalanceteEmFluxo([&](const QString &conta) {
        for (const auto &b : ListBalancete)
            if (XSL::MesmaContaBalancete(b->Conta, conta))
                return b->Linha;
        return 0;
    });
    for (const auto &b : ListBalancete)
        balancete.Gravar(*b);
    balancete.Concluir();
    return true;
}

// Starts a balance that is written one row at a time. The chart is read once here and kept by the
// writer, then the quarter's rows are deleted. The caller passes each row to Gravar and must end
// with Concluir.
TXMLFinanceiroSalvar2016::TBalanceteEmFluxo
TXMLFinanceiroSalvar2016::BalanceteEmFluxo(XSL::TPrimeiraLinhaDaConta primeiraLinha)
{
    XSL::TPlanoTrimestre plano = XSL::LerPlanoTrimestre(m_trimestre);
    ExcluirTabela(u"Balancete"_s);
    return TBalanceteEmFluxo(*this, std::move(plano), std::move(primeiraLinha));
}

// Keeps the address of the saver, which Gravar needs for descriptions and Concluir for warnings.
// The saver must therefore outlive the writer and stay where it is in memory.
TXMLFinanceiroSalvar2016::TBalanceteEmFluxo::TBalanceteEmFluxo(TXMLFinanceiroSalvar2016 &salvar,
                                                               XSL::TPlanoTrimestre plano,
                                                               XSL::TPrimeiraLinhaDaConta primeiraLinha)
    : m_salvar(&salvar), m_plano(std::move(plano)),
      m_grava(salvar.m_operadoraId, salvar.m_trimestre, std::move(primeiraLinha))
{
}

void TXMLFinanceiroSalvar2016::TBalanceteEmFluxo::Gravar(const ZQxmlFinanceiro2016::TBalancete &b)
{
    // An account the chart does not hold keeps the description its file gave it.
    const QString descricao = m_salvar->ObterDescricaoConta(m_plano.descricoes, b.Conta);
    m_grava.Gravar({b.Conta,
                    descricao.isEmpty() ? b.Descricao.trimmed() : descricao,
                    b.SaldoInicial,
                    b.Debitos,
                    b.Creditos,
                    b.SaldoFinal,
                    b.Linha});
}

// Closes the writer before asking it for the notice on shortened descriptions, so the notice can
// cover the whole balance and is given once instead of once per row.
void TXMLFinanceiroSalvar2016::TBalanceteEmFluxo::Concluir()
{
    m_grava.Concluir();
    if (const QString aviso = m_grava.AvisoDescricoesCortadas(); !aviso.isEmpty())
        m_salvar->Avisar(u"balancete"_s, aviso);
}

// The second part runs only if the first returns true. The first returns true on every normal
// path, and failures leave as exceptions, so both tables are replaced.
bool TXMLFinanceiroSalvar2016::SalvarAtivoVinculado(const TAtivoVinculado &AtivoVinculado)
{
    return SalvarAtivoVinculadoInvestimento(AtivoVinculado.ListAtivoInvestimento) &&
           SalvarAtivoVinculadoImobiliario(AtivoVinculado.ListAtivoImobiliario);
}

bool TXMLFinanceiroSalvar2016::SalvarAtivoVinculadoInvestimento(const TLista<TAtivoInvestimento> &ListAtivoInvestimento)
{
    ExcluirTabela(u"Ativo_Investimento"_s);
    // The delete has already run, so a file without investments leaves the quarter with none. No
    // key is fetched in that case.
    if (ListAtivoInvestimento.empty())
        return true;
    // The key is fetched once and counted up in memory. A row refused by TipoBemGravavel is
    // skipped before the increment and leaves no gap.
    qint64 chave = TZQLib::GetSYSSequence(u"Ativo_Investimento"_s);
    auto ins = KVData::CreateQuery(
        u"insert into Ativo_Investimento (Ativo_InvestimentoID, id_operadora, id_trimestre, codigo_ativo, "
        "id_tipo_custodia, data_emissao, data_vencimento, quantidade, preco_unitario, valor_contabil, CNPJEmissor, "
        "Emissor, tipo, ID_tipo_bem_investimento) values (:id, :o, :t, :codigo, :custodia, :emissao, :vencimento, "
        ":quantidade, :preco, :valor, :cnpj, :emissor, :tipo, :tipobem)"_s);
    ins->SetParam(u"o"_s, m_operadoraId);
    ins->SetParam(u"t"_s, m_trimestre);
    for (const auto &a : ListAtivoInvestimento) {
        // The custody decides which type column is filled. With "OUTROS", in any letter case, the
        // type is free text and goes to tipo. With any other custody it is a code for
        // ID_tipo_bem_investimento and must first pass TipoBemGravavel; a refused one skips this
        // asset only.
        const bool outros = a->Custodia.trimmed().compare(u"OUTROS"_s, Qt::CaseInsensitive) == 0;
        if (!outros && !TipoBemGravavel(a->Tipo, u"ativoInvestimento, código %1"_s.arg(a->Codigo)))
            continue;
        ins->SetParam(u"id"_s, chave++);
        ins->SetParam(u"codigo"_s, a->Codigo);
        ins->SetParam(u"custodia"_s, a->Custodia.trimmed());
        ins->SetParam(u"emissao"_s, XSL::Data(a->DataEmissao));
        ins->SetParam(u"vencimento"_s, XSL::Data(a->DataVencimento));
        ins->SetParam(u"quantidade"_s, XSL::Medida(a->Quantidade));
        ins->SetParam(u"preco"_s, XSL::Valor(a->PrecoUnitario));
        ins->SetParam(u"valor"_s, XSL::Valor(a->ValorContabil));
        // The file has one issuer field for either a CNPJ or a name. Punctuation is removed from a
        // copy: "12.345.678/0001-90" becomes "12345678000190", is numeric and goes to CNPJEmissor.
        // A name goes to Emissor as the file wrote it, cut at 50 characters. The column not used
        // receives an empty text.
        QString digitos = a->Emissor;
        digitos.remove(u'.').remove(u'/').remove(u'-');
        const bool porCnpj = KVString::IsNumeric(digitos);
        ins->SetParam(u"cnpj"_s, porCnpj ? QVariant(digitos.left(14)) : QVariant(QString()));
        ins->SetParam(u"emissor"_s, porCnpj ? QVariant(QString()) : QVariant(a->Emissor.left(50)));
        // A QVariant built from a type alone is a typed null. Both type parameters are set on each
        // pass, since the statement is reused and would otherwise still hold the value of the
        // previous asset.
        ins->SetParam(u"tipo"_s, outros ? QVariant(a->Tipo) : QVariant(QMetaType(QMetaType::QString)));
        ins->SetParam(u"tipobem"_s,
                      outros ? QVariant(QMetaType(QMetaType::Int))
                             : XSL::InteiroOuNulo(a->Tipo, u"tipo do bem de investimento"_s));
        ins->ExecSQL(u"gravar o ativo garantidor %1"_s.arg(a->Codigo));
    }
    return true;
}

bool TXMLFinanceiroSalvar2016::SalvarAtivoVinculadoImobiliario(const TLista<TAtivoImobiliario> &ListAtivoImobiliario)
{
    ExcluirTabela(u"Ativo_Imobiliario"_s);
    auto ins = Inserir(
        u"Ativo_Imobiliario"_s, QString(), {u"id_rgi"_s, u"rede_propria"_s, u"valor_contabil"_s, u"Assistencial"_s});
    for (const auto &a : ListAtivoImobiliario) {
        // The values must stand in the order of the columns given to Inserir above, as nothing but
        // position links the two lists.
        const QVariantList valores{a->RGI,
                                   XSL::SN(XSL::Verdadeiro(a->RedePropria)),
                                   XSL::Valor(a->ValorContabil),
                                   XSL::SN(XSL::Verdadeiro(a->Assistencial))};
        // Puts the table name in front of the message and raises again, so the import still stops
        // at the first property that cannot be stored.
        try {
            ins.Gravar(valores, u"gravar o imóvel %1"_s.arg(a->RGI));
        } catch (const EKVError &e) {
            throw EKVError(u"Ocorreu um erro ao tentar salvar um registro na tabela Ativo_Imobiliario.\n\n"_s +
                           e.message());
        }
    }
    return true;
}

bool TXMLFinanceiroSalvar2016::SalvarFluxoCaixa(const TLista<TFluxoCaixa> &ListFluxoCaixa)
{
    GravarFluxoCaixa(ListFluxoCaixa, true);
    return false;
}

// Both sides of the ageing read due-date codes through this one table: SalvarIdadeSaldo calls it
// for the credits and hands it to GravarPassivoIN24 for the liabilities. A change here moves both.
int TXMLFinanceiroSalvar2016::ConverterDias(const QString &vencimento)
{
    return XSL::FaixaDias(vencimento, u"vencimento"_s, {{200, 801}, {300, 802}, {350, 815}, {400, 830}});
}

namespace {
// The IN 24 ageing columns of the credits, in the order the saver gives their values.
const QStringList kColunasAtivoIN24{u"individual_pre"_s,
                                    u"individual_pos"_s,
                                    u"coletivo_pre"_s,
                                    u"coletivo_pos"_s,
                                    u"credito_operadoras"_s,
                                    u"credito_operadoras_pre"_s,
                                    u"credito_operadoras_pos"_s,
                                    u"participacao_beneficiario"_s,
                                    u"outros_creditos"_s,
                                    u"outros_creditos_nao_planos"_s,
                                    u"TAXA_ADM"_s,
                                    u"total"_s};
} // namespace

bool TXMLFinanceiroSalvar2016::SalvarIdadeSaldo(const TLista<TIdadeSaldoPassivo> &ListIdadeSaldoPassivo,
                                                const TLista<TIdadeSaldoAtivo> &ListIdadeSaldoAtivo)
{
    // The bands must exist before anything is stored, because the credits below are only updated
    // by their days and no row is inserted for them here.
    m_criaTrimestre.CriarIdadeSaldo();
    auto ativo = Atualizar(u"Idade_Saldo_Ativo_IN24"_s, kColunasAtivoIN24, {u"dias"_s});
    for (const auto &a : ListIdadeSaldoAtivo) {
        const int dias = ConverterDias(a->Vencimento);
        // Eleven amounts in the order of kColunasAtivoIN24; the twelfth, the total, is appended
        // below. Adding a column means changing both lists at the same position.
        QVariantList valores = XSL::Valores({a->individualPre,
                                             a->individualPos,
                                             a->coletivoPre,
                                             a->coletivoPos,
                                             a->credOper,
                                             a->credOperPre,
                                             a->credOperPos,
                                             a->PartBenefES,
                                             a->outrosCredComPlano,
                                             a->outrosCredSemPlano,
                                             a->CredAdminBenef});
        // The total adds seven of the eleven amounts. The pre and post parts of the operators'
        // credit, the credits unrelated to plans and the administration amount are left out. With
        // individualPre 50, credOper 100, credOperPre 60, credOperPos 40 and the rest zero, the
        // total is 150.
        valores << XSL::Valor(XSL::Soma({a->individualPre,
                                         a->individualPos,
                                         a->coletivoPre,
                                         a->coletivoPos,
                                         a->PartBenefES,
                                         a->credOper,
                                         a->outrosCredComPlano}));
        // A false result means the quarter has no row for that band. The line is reported with the
        // due date as the file wrote it, and the next one is tried.
        if (!ativo.Gravar(valores, {dias}, u"gravar a idade de saldo dos créditos"_s))
            NaoGravado(u"idadeSaldo, ativo, vencimento %1"_s.arg(a->Vencimento),
                       u"O trimestre não tem a faixa de vencimento \"%1\" na idade de saldos dos créditos; "
                       u"os valores não foram importados."_s.arg(a->Vencimento));
    }
    // The liabilities' writer receives the field that holds the due date and the function that
    // converts it, so it does not depend on the row type of this layout.
    GravarPassivoIN24(ListIdadeSaldoPassivo, &TIdadeSaldoPassivo::Vencimento, &ConverterDias);
    // Runs once both sides are stored, so the totals are taken from the new values and not from
    // those of an earlier import.
    TotalizarIdadeSaldo();
    return true;
}

bool TXMLFinanceiroSalvar2016::SalvarLucroPrejuizos(const TLista<TLucroPrejuizo> &ListLucroPrejuizo)
{
    m_criaTrimestre.CriarLucroPrejuizo();
    // The file gives a line code, while the table is keyed by an identifier, so the subselect
    // translates one into the other. The year of the catalogue is fixed at 2016 for each quarter
    // this class handles. A code without an entry yields null, which equals no row, and that line
    // changes nothing.
    auto upd = KVData::CreateQuery(
        u"UPDATE Lucro_Prejuizo SET valor = :pvalor WHERE id_operadora = :o AND id_trimestre = :t AND id_Identificador "
        u"= "
        "(select id_identificador from TB_Lucro_Prejuizo where ano = '2016' and Codigo = :pcodigo)"_s);
    upd->SetParam(u"o"_s, m_operadoraId);
    upd->SetParam(u"t"_s, m_trimestre);
    for (const auto &l : ListLucroPrejuizo) {
        upd->SetParam(u"pcodigo"_s, XSL::Inteiro(l->Conta, u"conta do lucro ou prejuízo"_s));
        upd->SetParam(u"pvalor"_s, XSL::Valor(l->Valor));
        upd->ExecSQL(u"gravar a linha %1 do lucro ou prejuízo"_s.arg(l->Conta));
    }
    // Must follow the loop, as the totals depend on the lines just updated.
    XSL::TotalizarLucroPrejuizo(m_operadoraId, m_trimestre);
    return true;
}

// Tells whether the quarter still has no line in one of the two tables that are created only on
// need. Their savers update existing lines, so without this step a new quarter would have nothing
// to update.
bool TXMLFinanceiroSalvar2016::SemLinhas(const QString &tabela) const
{
    static const QStringList tabelas{u"CPPeriodoCobertura"_s, u"TAP"_s};
    return XSL::TrimestreSemLinhas(tabelas, tabela, m_operadoraId, m_trimestre);
}

void TXMLFinanceiroSalvar2016::SalvarModeloPadraoCapital(const TLista<ZQxmlFinanceiro2016::TModeloPadraoCapital> &List)
{
    // A quarter the import created itself gets the row quarter creation gives every quarter.
    m_criaTrimestre.CriarModeloPadraoCapital();
    auto upd = Atualizar(u"ModeloPadraoCapital"_s,
                         {u"ContrapBenefRemissaoTemp"_s,
                          u"ContrapBenefRemissaoVital"_s,
                          u"BenefRemissaoTemp"_s,
                          u"BenefRemissaoVital"_s,
                          u"DespBenefRemissaoTemp"_s,
                          u"DespBenefRemissaoVital"_s});
    // The key list is empty, so the update is bound to the operator and quarter alone. If the file
    // gave more than one item, the last would remain.
    for (const auto &m : List)
        upd.Gravar({XSL::Valor(m->ContrapBenefRemissaoTemp),
                    XSL::Valor(m->ContrapBenefRemissaoVital),
                    m->BenefRemissaoTemp,
                    m->BenefRemissaoVital,
                    XSL::Valor(m->DespBenefRemissaoTemp),
                    XSL::Valor(m->DespBenefRemissaoVital)},
                   {},
                   u"gravar o modelo padrão de capital"_s);
}

void TXMLFinanceiroSalvar2016::SalvarTesteAdequacaoPassivo(const TLista<TLancTesteAdequacaoPassivo> &List)
{
    // Lines are created only when the quarter has none. On a later import a line the file does not
    // mention keeps the values it had.
    if (SemLinhas(u"TAP"_s))
        m_criaTrimestre.CriarTAP();
    auto upd = Atualizar(u"TAP"_s,
                         {u"AjusteBiometrico"_s,
                          u"TaxaCancelamento"_s,
                          u"InflacaoEstimada"_s,
                          u"ReajusteEstimadoIndividual"_s,
                          u"ReajusteEstimadoColetivo"_s,
                          u"UtilizaFaixaEtaria"_s,
                          u"MetodoInterpolacao"_s,
                          u"EstimativaConcCorente"_s},
                         {u"TIPOAGREGACAOCONTRATO"_s});
    for (const auto &l : List) {
        // For the two flags only the text "0" means no; any other text, an empty one included,
        // counts as yes. The values follow the column order given to Atualizar.
        const QVariantList valores{XSL::SN(l->ajusteTabuaBiometrica != u"0"_s),
                                   XSL::Medida(l->percentTxCancContratos),
                                   XSL::Medida(l->percentInflacaoMedica),
                                   XSL::Medida(l->percentReajPlanoInd),
                                   XSL::Medida(l->percentReajPlanoCol),
                                   XSL::SN(l->utilizacaoFaixaEtaria != u"0"_s),
                                   l->metodoInterpolacao,
                                   XSL::Valor(l->valorEstFluxoCaixa)};
        // The line is found by the type of contract grouping. One the quarter does not have is
        // reported and the rest of the list goes on.
        if (!upd.Gravar(valores, {l->tipoAgregacaoContratos}, u"gravar o teste de adequação do passivo"_s))
            NaoGravado(u"testeAdequacaoPassivo, %1"_s.arg(l->tipoAgregacaoContratos),
                       u"O trimestre não tem a linha \"%1\" do teste de adequação do passivo; "
                       u"os valores não foram importados."_s.arg(l->tipoAgregacaoContratos));
    }
}

void TXMLFinanceiroSalvar2016::SalvarFundosInvestimentosCRC(
    const TLista<ZQxmlFinanceiro2016::TFundosInvestimentosCRC> &List)
{
    // Returns before the delete, so a file without this section leaves the stored row of the
    // quarter untouched.
    if (List.empty())
        return;
    TFundosInvestimentosCRCDAO dao;
    dao.DeleteForTrimestre(m_operadoraId, m_trimestre);
    TFundosInvestimentosCRCEntity entidade;
    entidade.ID_OPERADORA = m_operadoraId;
    entidade.ID_TRIMESTRE = m_trimestre;
    // Position i of the array stands for the field named CAMPO plus i + 1, so "CAMPO3" is matched
    // at i = 2 and sets VL_CAMPO3. The match is exact: a name outside CAMPO1 to CAMPO5 is ignored,
    // and a repeated one keeps its last value.
    TKVCurrency *campos[] = {
        &entidade.VL_CAMPO1, &entidade.VL_CAMPO2, &entidade.VL_CAMPO3, &entidade.VL_CAMPO4, &entidade.VL_CAMPO5};
    for (const auto &f : List)
        for (int i = 0; i < 5; ++i)
            if (f->Movimentacao == u"CAMPO"_s + QString::number(i + 1))
                *campos[i] = f->Valor;
    // The whole list becomes one row, saved after all its items have been spread over the fields.
    dao.Save(entidade);
}

// Deletes the quarter's contracts even when the list is empty, then passes the operator and amount
// of each item on in file order.
bool TXMLFinanceiroSalvar2016::SalvarContratoEstipulado(const TLista<TContratoEstipulado> &List)
{
    ExcluirTabela(u"Contrato_Estipulado"_s);
    std::vector<XSL::TLinhaContratoEstipulado> contratos;
    for (const auto &c : List)
        contratos.push_back({c->Operadora, c->Valor});
    XSL::GravarContratoEstipulado(m_operadoraId, m_trimestre, contratos);
    return true;
}

// Clears whole months for the operator, for tables that are keyed by month and not by quarter.
// Months not in the list keep their rows, and an empty list deletes nothing.
void TXMLFinanceiroSalvar2016::ExcluirMeses(const QString &tabela, const QStringList &meses)
{
    // A table name cannot be bound as a parameter and has to be joined to the SQL text. This fixed
    // list limits what can be joined; any other name raises before a statement is built.
    static const QStringList porMes{u"MovPESLLancamento"_s, u"MovEventoIndenizavel"_s, u"CORRESPCEDIDA"_s};
    if (!porMes.contains(tabela, Qt::CaseInsensitive))
        throw EKVError(u"A tabela %1 não pode ser excluída pela importação do XML."_s.arg(tabela));
    auto q = KVData::CreateQuery(u"delete from "_s + tabela + u" where id_operadora = :o and AnoMes = :m"_s);
    q->SetParam(u"o"_s, m_operadoraId);
    for (const QString &mes : meses) {
        q->SetParam(u"m"_s, mes);
        q->ExecSQL(u"excluir os meses da tabela "_s + tabela);
    }
}

void TXMLFinanceiroSalvar2016::SalvarMovPESL(const TLista<TMovPESL> &ListMovPESL)
{
    if (ListMovPESL.empty())
        return;
    // The quarter is fixed-width text, so comparing it as text follows time: "201604" goes to
    // MovPESLLancamento, "201701" and later to MovEventoIndenizavel. The delete, the key and the
    // insert below all use the table chosen here.
    const QString tabela = m_trimestre < u"201701"_s ? u"MovPESLLancamento"_s : u"MovEventoIndenizavel"_s;
    // Only neighbouring repeats are dropped. A month that returns later in the file is listed
    // twice, but its second delete finds nothing, because all deletes run before the first insert.
    QStringList meses;
    for (const auto &m : ListMovPESL)
        if (meses.isEmpty() || meses.last() != m->AnoMes)
            meses << m->AnoMes;
    ExcluirMeses(tabela, meses);
    qint64 chave = KVData::GetNextId(tabela, tabela + u"ID"_s);
    // The key column is the table name followed by ID. The movement code is translated inside the
    // insert, using the catalogue of the quarter's own year: "201702" looks in 2017.
    auto ins = KVData::CreateQuery(
        u"insert into "_s + tabela + u" ("_s + tabela +
        u"ID, ID_Operadora, AnoMes, Valor, Identificador) values (:id, :o, :m, :v, "
        "(select Identificador from MovimentacaoDiops where Codigo = :codigo and ano = :ano))"_s);
    ins->SetParam(u"o"_s, m_operadoraId);
    ins->SetParam(u"ano"_s, m_trimestre.left(4));
    for (const auto &m : ListMovPESL) {
        const qint64 id = chave++;
        ins->SetParam(u"id"_s, id);
        ins->SetParam(u"m"_s, m->AnoMes);
        ins->SetParam(u"v"_s, XSL::Valor(m->Valor));
        ins->SetParam(u"codigo"_s, m->Movimentacao);
        // The statement error alone does not tell which movement failed, so the key and the month
        // are added before raising again. This is why the key is kept in a variable of its own.
        try {
            ins->ExecSQL(u"gravar a movimentação da PESL"_s);
        } catch (const EKVError &e) {
            throw EKVError(e.message() + u"\n\nID: "_s + QString::number(id) + u"\nAno/Mes: "_s +
                           KVString::FormatMask(m->AnoMes, TFormatMask::fmTrimestre));
        }
    }
}

// Rebuilds the analytical table and fills it from the file. Each file line belongs to one of two
// plan groups, which share the row of a movement but have their own columns, chosen by a prefix.
// The row with code -1 receives the sums.
void TXMLFinanceiroSalvar2016::SalvarQuadroAnalitico(const TLista<TQuadroAnalitico> &List)
{
    // The old lines are removed and an empty structure is made even for an empty list, so the
    // quarter then has the lines but none of the former values.
    ExcluirTabela(u"QUADROANALITICO"_s);
    TQuadroAnaliticoDAL().CriarNovo(m_operadoraId, m_trimestre);
    if (List.empty())
        return;
    const bool comCedida = m_trimestre >= u"201901"_s;
    // Six sums in the order of s0 to s5 below: places 0 to 2 for PLA and 3 to 5 for PCE, each as
    // contraprestação, ceded amount and event. Lines of any other plan are skipped.
    TKVCurrency somas[6];
    XSL::TConsultasPreparadas consultas;
    for (const auto &q : List) {
        QString prefixo;
        int base = 0;
        if (q->Plano == u"PLA"_s) {
            prefixo = u"VLADESAO"_s;
        } else if (q->Plano == u"PCE"_s) {
            prefixo = u"VLEMPRESARIAL"_s;
            base = 3;
        } else {
            continue;
        }
        TKVCurrency valores[3];
        // Before the quarters with the ceded column the line keeps the one it holds.
        if (!comCedida) {
            // Reads the line's three amounts so the ceded one can be written back unchanged by the
            // update, which sets all three columns. A movement without a line is skipped here and
            // reaches neither the update nor the sums.
            TKVQuery &ler = consultas.Obter(
                u"select "_s + prefixo + u"CONTRAPRESTACAO, "_s + prefixo + u"CCEDIDA, "_s + prefixo +
                u"EVENTO from QUADROANALITICO where id_operadora = :o and id_trimestre = :t and codigo = :c"_s);
            ler.SetParam(u"o"_s, m_operadoraId);
            ler.SetParam(u"t"_s, m_trimestre);
            ler.SetParam(u"c"_s, q->Movimentacao);
            ler.Open(u"ler o quadro analítico"_s);
            if (ler.Eof())
                continue;
            // Null columns count as zero. The positions follow the select: 0 contraprestação, 1
            // ceded, 2 event. Positions 0 and 2 are replaced by the file's amounts just below,
            // leaving only 1 from the database.
            for (int i = 0; i < 3; ++i)
                valores[i] = ler.FieldValue(i).isNull() ? TKVCurrency()
                                                        : TKVCurrency::ParseDecimal(ler.FieldValue(i).toString());
            ler.Close();
        }
        valores[0] = q->ContraEmitida;
        if (comCedida)
            valores[1] = q->CorrespCedida;
        valores[2] = q->EventosConhecidos;
        TKVQuery &upd = consultas.Obter(
            u"update QUADROANALITICO set "_s + prefixo + u"CONTRAPRESTACAO = :a, "_s + prefixo + u"CCEDIDA = :b, "_s +
            prefixo + u"EVENTO = :c where id_operadora = :o and id_trimestre = :t and codigo = :codigo"_s);
        upd.SetParam(u"o"_s, m_operadoraId);
        upd.SetParam(u"t"_s, m_trimestre);
        upd.SetParam(u"codigo"_s, q->Movimentacao);
        upd.SetParam(u"a"_s, XSL::Valor(valores[0]));
        upd.SetParam(u"b"_s, XSL::Valor(valores[1]));
        upd.SetParam(u"c"_s, XSL::Valor(valores[2]));
        upd.ExecSQL(u"gravar o quadro analítico"_s);
        // A movement the quarter's quadro lacks is not counted in the totals.
        if (comCedida && upd.RowsAffected() == 0)
            continue;
        // A PCE line with amounts 10, 2 and 5 has base 3 and adds them to sums 3, 4 and 5. In
        // quarters before 2019 the middle amount is the one read from the table.
        for (int i = 0; i < 3; ++i)
            somas[base + i] += valores[i];
    }
    // Written after all lines are done. A plan group the file does not mention gets zero totals.
    auto total = KVData::CreateQuery(
        u"update QUADROANALITICO set VLADESAOCONTRAPRESTACAO = :s0, VLADESAOCCEDIDA = :s1, VLADESAOEVENTO = :s2, "
        "VLEMPRESARIALCONTRAPRESTACAO = :s3, VLEMPRESARIALCCEDIDA = :s4, VLEMPRESARIALEVENTO = :s5 "
        "where id_operadora = :o and id_trimestre = :t and codigo = -1"_s);
    total->SetParam(u"o"_s, m_operadoraId);
    total->SetParam(u"t"_s, m_trimestre);
    for (int i = 0; i < 6; ++i)
        total->SetParam(u"s"_s + QString::number(i), XSL::Valor(somas[i]));
    total->ExecSQL(u"totalizar o quadro analítico"_s);
}

void TXMLFinanceiroSalvar2016::SalvarSegregacaoCorresponsabilidade(const TLista<TSegregacaoCorresponsabilidade> &List)
{
    ExcluirTabela(u"SEGREGACAOCORRESP"_s);
    m_criaTrimestre.CriarSegregacaoCorresp();
    auto upd = KVData::CreateQuery(u"update SEGREGACAOCORRESP set DESPESAESAVISADO = :d, PEONA = :p "
                                   "where id_operadora = :o and id_trimestre = :t and codigo = :c"_s);
    upd->SetParam(u"o"_s, m_operadoraId);
    upd->SetParam(u"t"_s, m_trimestre);
    TKVCurrency despesas, peona;
    for (const auto &s : List) {
        // Code -1 is the total line, which is calculated below. Taking it from the file as well
        // would count each amount twice.
        if (s->Movimentacao == -1)
            continue;
        upd->SetParam(u"c"_s, s->Movimentacao);
        upd->SetParam(u"d"_s, XSL::Valor(s->DespesasEventos));
        upd->SetParam(u"p"_s, XSL::Valor(s->DespesasOutros));
        upd->ExecSQL(u"gravar a segregação da corresponsabilidade"_s);
        // Only lines that were really updated enter the sums, so the total equals the stored
        // lines. With 100 stored and 30 refused, the total is 100 and the 30 is reported.
        if (upd->RowsAffected() > 0) {
            despesas += s->DespesasEventos;
            peona += s->DespesasOutros;
        } else {
            m_naoGravados.push_back({u"segregacaoCorresponsabilidade, movimentação %1"_s.arg(s->Movimentacao),
                                     u"O trimestre não tem a movimentação %1 da segregação da corresponsabilidade; "
                                     u"os valores não foram importados."_s.arg(s->Movimentacao)});
        }
    }
    // Reuses the same statement for the total line by binding code -1. This runs for an empty list
    // too, which sets both totals from empty sums.
    upd->SetParam(u"c"_s, -1);
    upd->SetParam(u"d"_s, XSL::Valor(despesas));
    upd->SetParam(u"p"_s, XSL::Valor(peona));
    upd->ExecSQL(u"totalizar a segregação da corresponsabilidade"_s);
}

void TXMLFinanceiroSalvar2016::SalvarComposicaoPFCDA(const TLista<TComposicaoPFCDA> &List)
{
    ExcluirTabela(u"ComposicaoPFCDA"_s);
    if (List.empty())
        return;
    auto ins = Inserir(u"COMPOSICAOPFCDA"_s,
                       u"COMPOSICAOPFCDAID"_s,
                       {u"SALDOCREDOR"_s, u"SALDODEVEDOR"_s, u"IDENTIFICADOR"_s, u"PARTFUNDO"_s, u"PROGRAMAFUNDO"_s});
    // The identifier is regANSCnpj when it holds more than spaces, otherwise registroAns. An empty
    // list returns above, after the delete, and so clears the section.
    for (const auto &c : List)
        ins.Gravar({XSL::Valor(c->SaldoCredor),
                    XSL::Valor(c->SaldoDevedor),
                    c->regANSCnpj.trimmed().isEmpty() ? c->registroAns : c->regANSCnpj,
                    c->PartFundo,
                    c->ProgramaFundo},
                   u"gravar a composição do PFCDA"_s);
}

// Sets all eight amounts of each line of the quarter to zero. Coverage lines the file leaves out
// then end at zero instead of keeping values from an earlier import.
void TXMLFinanceiroSalvar2016::ZeraCPPeriodoCobertura()
{
    auto q = KVData::CreateQuery(
        u"update CPPeriodoCobertura set MValorEmitido = 0, MValorRecebido = 0, MValorVencido = 0, "
        "MValorVencer = 0, FValorEmitido = 0, FValorRecebido = 0, FValorVencido = 0, "
        "FValorVencer = 0 where id_operadora = :o and id_trimestre = :t"_s);
    q->SetParam(u"o"_s, m_operadoraId);
    q->SetParam(u"t"_s, m_trimestre);
    q->ExecSQL(u"zerar as contraprestações por período de cobertura"_s);
}

void TXMLFinanceiroSalvar2016::SalvarContraprestacoesPecuniarias(const TLista<TContraprestacaoPecuniaria> &List)
{
    // The order matters: the lines are created if missing, then zeroed, and only then updated.
    // Zeroing later would wipe the values of this file.
    if (SemLinhas(u"CPPeriodoCobertura"_s))
        m_criaTrimestre.CriarCPPeriodoCobertura();
    ZeraCPPeriodoCobertura();
    XSL::TConsultasPreparadas consultas;
    for (const auto &c : List) {
        // The coverage code is matched as three digits: "7" becomes "007". An empty or non-numeric
        // code is stored on line "000".
        const QString identificador = KVString::IsNumeric(c->Cobertura.trimmed()) ? KVString::StrZero(c->Cobertura, 3)
                                                                                  : u"000"_s;
        // PIF fills the columns that begin with M and PCJ those that begin with F. A line of any
        // other plan is passed over without a report.
        const QString plano = c->Plano.toUpper();
        QString lado;
        if (plano == u"PIF"_s)
            lado = u"M"_s;
        else if (plano == u"PCJ"_s)
            lado = u"F"_s;
        else
            continue;
        QString sets = lado + u"ValorVencido = :vencido, "_s + lado + u"ValorVencer = :vencer"_s;
        const bool comEmitido = identificador != u"116"_s;
        if (comEmitido)
            sets += u", "_s + lado + u"ValorEmitido = :emitido, "_s + lado + u"ValorRecebido = :recebido"_s;
        TKVQuery &upd = consultas.Obter(u"update CPPeriodoCobertura set "_s + sets +
                                        u" where id_operadora = :o and id_trimestre = :t and Identificador = :i"_s);
        upd.SetParam(u"o"_s, m_operadoraId);
        upd.SetParam(u"t"_s, m_trimestre);
        upd.SetParam(u"i"_s, identificador);
        upd.SetParam(u"vencido"_s, XSL::Valor(c->ValorVencido));
        upd.SetParam(u"vencer"_s, XSL::Valor(c->ValorVencer));
        // These two parameters exist only in the longer statement, so they are bound under the
        // same condition that added them. The issued column takes the file's net amount.
        if (comEmitido) {
            upd.SetParam(u"emitido"_s, XSL::Valor(c->ValorLiquido));
            upd.SetParam(u"recebido"_s, XSL::Valor(c->ValorRecebido));
        }
        upd.ExecSQL(u"gravar as contraprestações por período de cobertura"_s);
    }
}

void TXMLFinanceiroSalvar2016::SalvarCorresponsabilidadeCedida(const TLista<TcorresponsabilidadeCedida> &List)
{
    // The months are gathered without repeats, in whatever order the file gives them. An empty
    // list gives no months, so nothing is deleted.
    QStringList meses;
    for (const auto &c : List)
        if (!meses.contains(c->Mes))
            meses << c->Mes;
    ExcluirMeses(u"CORRESPCEDIDA"_s, meses);
    if (List.empty())
        return;
    qint64 chave = KVData::GetNextId(u"CORRESPCEDIDA"_s, u"CORRESPCEDIDAID"_s);
    auto ins = KVData::CreateQuery(
        u"insert into CORRESPCEDIDA (CORRESPCEDIDAID, ID_OPERADORA, ANOMES, VALOR, IDENTIFICADOR) "
        "values (:id, :o, :m, :v, (select IDENTIFICADOR from MOVIMENTACAODIOPS where Ano = :ano "
        "and CODIGO = :codigo))"_s);
    ins->SetParam(u"o"_s, m_operadoraId);
    ins->SetParam(u"ano"_s, m_trimestre.left(4));
    for (const auto &c : List) {
        bool numerico = false;
        // A movement that is not a number is bound as null. The subselect then finds no entry, and
        // the row is inserted with a null IDENTIFICADOR, keeping its month and amount.
        const int codigo = c->Movimentacao.trimmed().toInt(&numerico);
        ins->SetParam(u"id"_s, chave++);
        ins->SetParam(u"m"_s, c->Mes);
        ins->SetParam(u"v"_s, XSL::Valor(c->Valor));
        ins->SetParam(u"codigo"_s, numerico ? QVariant(codigo) : QVariant(QMetaType(QMetaType::Int)));
        ins->ExecSQL(u"gravar a corresponsabilidade cedida"_s);
    }
}

// Turns the file's list of single amounts into one row per counterpart operator, each row holding
// the amounts in its own fields.
void TXMLFinanceiroSalvar2016::SalvarCreditosDebitosCRC(const TLista<ZQxmlFinanceiro2016::TCreditosDebitosCRC> &List)
{
    // Returning here keeps the stored rows of the quarter, as the delete comes later. It also
    // guards the save after the loop, which would otherwise store a row that was never filled.
    if (List.empty())
        return;
    TCreditosDebitosCRCDAO dao;
    dao.DeleteForTrimestre(m_operadoraId, m_trimestre);
    TCreditosDebitosCRCEntity linha;
    TTB_OperadoraDAL registro;
    bool aberta = false;
    for (const auto &c : List) {
        // A change of operator closes the current row and starts another. Items of one operator
        // must therefore stand together: A, A, B gives two rows, while A, B, A gives three. The
        // row starts from a fresh entity so no amount of the previous operator remains.
        if (!aberta || c->Operadora != linha.REGISTRO_ANS) {
            if (aberta)
                dao.Save(linha);
            linha = TCreditosDebitosCRCEntity();
            linha.ID_OPERADORA = m_operadoraId;
            linha.ID_TRIMESTRE = m_trimestre;
            linha.REGISTRO_ANS = c->Operadora;
            // The name comes from the operators' reference table. When that gives an empty name,
            // the row is labelled "Importado XML " followed by the registration, so NOME is filled
            // either way.
            TTB_OperadoraModel contraparte;
            registro.LoadByOperadoraID(contraparte, c->Operadora);
            const QString nome = contraparte.AsString(u"nome"_s);
            linha.NOME = nome.isEmpty() ? u"Importado XML "_s + c->Operadora : nome;
            aberta = true;
        }
        // CAMPO2 .. CAMPO10, in the order of the row's amounts.
        const auto campos = linha.Valores();
        // The numbering starts at 2: "CAMPO4" is matched at i = 2 and sets the third amount. The
        // entries point into the open row, so assigning through them changes what is saved.
        // Unmatched names are ignored.
        for (int i = 0; i < int(campos.size()); ++i)
            if (c->Movimentacao == u"CAMPO"_s + QString::number(i + 2))
                *campos[i] = c->Valor;
    }
    // The loop saves a row only when the next operator appears, so the last one has to be saved
    // here.
    dao.Save(linha);
}

void TXMLFinanceiroSalvar2016::SalvarSaldoProvEventosSinistrosLiq(const TLista<TlancSaldoProvEventosSinistrosLiq> &List)
{
    // The balance lines of the quarter come back empty before the file's values go in.
    m_criaTrimestre.CriarSaldoPesl();
    XSL::TConsultasPreparadas consultas;
    for (const auto &s : List) {
        // The kind of care picks one of three columns, whose names are fixed here and never taken
        // from the file. An unknown kind raises and stops the import, unlike an unknown contract
        // line, which is only reported.
        QString coluna;
        if (s->atendimento == u"PSUS"_s)
            coluna = u"valor_psus"_s;
        else if (s->atendimento == u"PCPO"_s)
            coluna = u"valor_pcpo"_s;
        else if (s->atendimento == u"PCAO"_s)
            coluna = u"valor_pcao"_s;
        else
            throw EKVError(u"Tipo de atendimento do saldo da PESL inválido: %1"_s.arg(s->atendimento));
        TKVQuery &upd = consultas.Obter(
            u"update SALDO_PESL set "_s + coluna +
            u" = :v where id_operadora = :o and id_trimestre = :t and Contrato = :c and Aviso = :a"_s);
        upd.SetParam(u"o"_s, m_operadoraId);
        upd.SetParam(u"t"_s, m_trimestre);
        upd.SetParam(u"c"_s, s->contrato);
        upd.SetParam(u"a"_s, s->aviso);
        upd.SetParam(u"v"_s, XSL::Valor(s->Valor));
        upd.ExecSQL(u"gravar o saldo da PESL"_s);
        // The line is identified by contract and notice together. When the quarter has no such
        // pair, the amount is reported with both keys and the loop continues.
        if (upd.RowsAffected() == 0)
            m_naoGravados.push_back(
                {u"saldoProvEventosSinistrosLiq, contrato %1, aviso %2"_s.arg(s->contrato, s->aviso),
                 u"O trimestre não tem a linha do contrato \"%1\" com o aviso \"%2\" no saldo da "
                 u"PESL; o valor não foi importado."_s.arg(s->contrato, s->aviso)});
    }
}

void TXMLFinanceiroSalvar2016::SalvarContrato(const TLista<TContrato> &List)
{
    // Returns before the delete, so an empty list keeps the stored contracts.
    // SalvarComposicaoPFCDA does the reverse and clears its table.
    if (List.empty())
        return;
    ExcluirTabela(u"Contrato"_s);
    auto ins = Inserir(
        u"CONTRATO"_s, u"CONTRATO_ID"_s, {u"tipo_contrato"_s, u"registro_ans"_s, u"quantidade_vida"_s, u"valor"_s});
    for (const auto &c : List)
        ins.Gravar({c->tipoContrato, c->Operadora, c->quantidadeVidas, XSL::Valor(c->Valor)},
                   u"gravar o contrato administrado"_s);
}

void TXMLFinanceiroSalvar2016::SalvarInadimplenciaADMBN(const TLista<TLancInadimplenciaADMBN> &List)
{
    auto upd = KVData::CreateQuery(u"update INADIMPLENCIA_ADMBN set possui_Metodologia = :p, percentual_Apurado = :v "
                                   "where id_operadora = :o and id_trimestre = :t"_s);
    upd->SetParam(u"o"_s, m_operadoraId);
    upd->SetParam(u"t"_s, m_trimestre);
    // Each item tries the update first and is inserted only when no row was touched. With several
    // items the first may insert, and the following ones then update that same row.
    for (const auto &i : List) {
        upd->SetParam(u"p"_s, i->possuiMetodologia);
        upd->SetParam(u"v"_s, XSL::Medida(i->percentualApurado));
        upd->ExecSQL(u"gravar a inadimplência"_s);
        if (upd->RowsAffected() > 0)
            continue;
        // Nothing else makes the quarter's row, so the first import of the quarter does.
        auto ins = KVData::CreateQuery(
            u"insert into INADIMPLENCIA_ADMBN (INADIMPLENCIA_ADMBN_ID, id_operadora, id_trimestre, "
            "possui_Metodologia, percentual_Apurado) values (:id, :o, :t, :p, :v)"_s);
        ins->SetParam(u"id"_s, KVData::GetNextId(u"INADIMPLENCIA_ADMBN"_s, u"INADIMPLENCIA_ADMBN_ID"_s));
        ins->SetParam(u"o"_s, m_operadoraId);
        ins->SetParam(u"t"_s, m_trimestre);
        ins->SetParam(u"p"_s, i->possuiMetodologia);
        ins->SetParam(u"v"_s, XSL::Medida(i->percentualApurado));
        ins->ExecSQL(u"gravar a inadimplência"_s);
    }
}

namespace {

// The indexer the market-risk window keeps for a code of the file; empty for an unknown one.
QString salvar2016Indexador(const QString &codigo)
{
    // Spaces and letter case in the file's code are ignored. PRE and POS need cases of their own
    // because the stored names are longer and accented, so the comparison below would not find
    // them.
    const QString c = codigo.trimmed().toUpper();
    if (c == u"PRE"_s)
        return u"Pré-fixado"_s;
    if (c == u"POS"_s)
        return u"Pós-fixado"_s;
    // A match returns the spelling of the list and not that of the file, so the stored name is the
    // same however the file wrote it.
    for (const QString &indexador : RiscoMercado::Indexadores())
        if (indexador.toUpper() == c)
            return indexador;
    return QString();
}

} // namespace

void TXMLFinanceiroSalvar2016::SalvarRiscoMercado(const TLista<TRiscoMercado> &List)
{
    ExcluirTabela(u"RISCO_MERCADO"_s);
    // Without the list the file's accounts are kept as they are, with one warning.
    const QString semLista = List.empty() ? QString() : RiscoMercado::AvisoListaAusente();
    TRiscoMercadoContaController contas;
    TRiscoMercadoDAO dao;
    bool guardou = false;
    // The checks run in the order account, sign, term, indexer and amount. The first that fails
    // records its reason and skips the row, so each refused row is reported once and the others
    // are still stored.
    for (const auto &r : List) {
        const QString onde = u"quadroRiscoMercado, conta %1"_s.arg(r->ContaContabil);
        const auto recusar = [&](const QString &motivo) { m_naoGravados.push_back({onde, motivo}); };
        TRiscoMercadoContaEntity conta;
        conta.Conta = r->ContaContabil.trimmed();
        // When the account list is missing, only the form can be tested, which is one to nine
        // digits. When it is present, the account must be found in it. Exactly one of the two
        // tests applies to a row.
        if (!semLista.isEmpty() && !RiscoMercado::ContaNaFormaDoPlano(conta.Conta)) {
            recusar(u"A conta \"%1\" não tem a forma de uma conta do plano de contas (de 1 a 9 dígitos); a linha não "
                    "foi importada."_s.arg(r->ContaContabil));
            continue;
        }
        if (semLista.isEmpty() && !contas.LoadByConta(conta)) {
            recusar(u"A conta \"%1\" não está na lista de contas do risco de mercado; a linha não foi importada."_s.arg(
                r->ContaContabil));
            continue;
        }
        TRiscoMercadoEntity e;
        e.Id_operadora = m_operadoraId;
        e.Id_Trimestre = m_trimestre;
        e.Conta_Contabil = conta.Conta;
        const QString sinal = r->Sinal.trimmed().toUpper();
        // The file marks the sign with P or N, in either letter case, and the table keeps "+" or
        // "-". Anything else, an empty sign included, is refused.
        if (sinal != u"P"_s && sinal != u"N"_s) {
            recusar(u"O sinal \"%1\" não é \"P\" nem \"N\"; a linha não foi importada."_s.arg(r->Sinal));
            continue;
        }
        e.Sinal = sinal == u"P"_s ? u"+"_s : u"-"_s;
        bool ok = false;
        // The term must be a whole number of months, zero or more. "12" passes, while "12.5", "-1"
        // and an empty text are refused.
        e.Prazo_Medio = r->PrazoPonderado.trimmed().toInt(&ok);
        if (!ok || e.Prazo_Medio < 0) {
            recusar(
                u"O prazo médio \"%1\" não é um número de meses; a linha não foi importada."_s.arg(r->PrazoPonderado));
            continue;
        }
        e.Indexador = salvar2016Indexador(r->Indexador);
        if (e.Indexador.isEmpty()) {
            recusar(
                u"O indexador \"%1\" não é um dos indexadores do risco de mercado; a linha não foi importada."_s.arg(
                    r->Indexador));
            continue;
        }
        // An amount that cannot be read raises an exception. It is caught here so that it costs
        // this row only and not the whole import.
        try {
            e.Valor = XSL::Texto(r->Valor);
        } catch (const EKVError &) {
            recusar(u"O valor \"%1\" não é um valor válido; a linha não foi importada."_s.arg(r->Valor));
            continue;
        }
        // Reached only after all checks have passed, so the account of a refused row is not kept.
        // The flag makes sure the warning below is given once, and only if some account was kept.
        if (!semLista.isEmpty()) {
            FOLTRAReferenceLists::GuardarCodigoSemLista(u"RISCO_MERCADO_CONTA"_s, e.Conta_Contabil);
            guardou = true;
        }
        dao.Insert(e);
    }
    if (guardou)
        Avisar(u"quadroRiscoMercado"_s, RiscoMercado::AvisoContasSemLista(semLista));
}

bool TXMLFinanceiroSalvar2016::SalvarSegregacao(const TLista<TSegregacao> &ListSegregacao)
{
    // Creates the quarter's structure before the empty test, so a file without this section still
    // leaves the quarter prepared.
    m_criaTrimestre.CriarSegregacaoPESL();
    if (ListSegregacao.empty())
        return false;
    // Only the first item of the list is used.
    const TSegregacao &s = *ListSegregacao.front();
    Atualizar(u"Segregacao"_s,
              {u"Valor_Ate_30dias"_s, u"Valor_Mais_30dias"_s, u"Valor_Ate_30diasCA"_s, u"Valor_Mais_30diasCA"_s})
        .Gravar(XSL::Valores({s.EventosSinistrosAte,
                              s.EventosSinistrosPos,
                              s.EventosSinistrosCorrespAte,
                              s.EventosSinistrosCorrespPos}),
                {},
                u"gravar a segregação da PESL"_s);

    // The count decides the large-operator mark of the regenerated filing, so a stored
    // count that gives the file's mark stays; otherwise a count that gives it is stored.
    const bool grandePorte = s.TipoSinistro == TTipoSinistro::ProvEventoSinistrosLiq30;
    // The count is looked up and stored under the exercise that ObterExercicioAnterior derives
    // from the quarter, not under the quarter itself.
    const QString exercicio = TSegregacao_BeneficiarioDAL::ObterExercicioAnterior(m_trimestre);
    auto ler = KVData::CreateQuery(u"select qtd_Beneficiario from segregacao_beneficiario where id_operadora = :o "
                                   "and id_exercicio = :e"_s);
    ler->SetParam(u"o"_s, m_operadoraId);
    ler->SetParam(u"e"_s, exercicio);
    ler->Open(u"ler a quantidade de beneficiários"_s);
    // The limit is 100000. With a stored 150000 and a file marked as large, both sides are true
    // and the count stays. With 80000 and the same mark it becomes 100000; with 150000 and a small
    // mark, 99999. A missing row or a null count is also replaced.
    if (!ler->Eof() && !ler->FieldValue(0).isNull() && (ler->FieldValue(0).toInt() >= 100000) == grandePorte)
        return true;
    ler->Close();
    XSL::GravarQuantidadeBeneficiario(m_operadoraId, exercicio, grandePorte ? 100000 : 99999);
    return true;
}

bool TXMLFinanceiroSalvar2016::SalvarCoberturaAssistecial(const TLista<TCoberturaAssistencialHospitalar> &List)
{
    // Must run first, as the values are stored by updates of existing lines.
    m_criaTrimestre.CriarCoberturaAssistencial();
    SalvarCoberturaAssistencialHospitalar(List);
    return true;
}

namespace {
// The file gives procedure and origin as numbers that index these two lists, and the texts are
// parts of column names. Changing the order would send amounts to other columns.
const QStringList kCoberturaProcedimentos{
    u"Consulta"_s, u"Exame"_s, u"Terapia"_s, u"Intern"_s, u"Atendimento"_s, u"Despesas"_s};
const QStringList kCoberturaOrigens{u"RP"_s, u"RC"_s, u"RE"_s, u"IE"_s, u"OU"_s, u"AC"_s, u"CC"_s};
} // namespace

void TXMLFinanceiroSalvar2016::SalvarCoberturaAssistencialHospitalar(
    const TLista<TCoberturaAssistencialHospitalar> &List)
{
    // Each value of the file sets one column of its plan's line. The values of one plan
    // go in one statement: a column the file gives twice keeps its last value, as it did
    // when every value was a statement of its own. Plans are told apart as the database
    // compares them (trailing spaces do not count). A code unknown anywhere in the file
    // stops it before anything is written.
    const auto mesmoPlano = [](QStringView a, QStringView b) {
        // Only the views are shortened, so the plan itself keeps its spaces when it is bound
        // later.
        while (a.endsWith(u' '))
            a.chop(1);
        while (b.endsWith(u' '))
            b.chop(1);
        return a == b;
    };
    // Plans stay in the order of their first appearance. The map sorts the columns of each plan,
    // so two plans with the same columns produce the same SQL text, whatever order the file used.
    std::vector<std::pair<QString, std::map<QString, TKVCurrency>>> planos;
    for (const auto &c : List) {
        if (c->Procedimento < 0 || c->Procedimento >= kCoberturaProcedimentos.size())
            throw EKVError(u"Procedimento %1 da cobertura assistencial não é conhecido."_s.arg(c->Procedimento));
        if (c->Origem < 0 || c->Origem >= kCoberturaOrigens.size())
            throw EKVError(u"Origem %1 da cobertura assistencial não é conhecida."_s.arg(c->Origem));
        // Procedure 3 and origin 1 give "ValorInternRC". The range checks above protect both index
        // accesses.
        const QString coluna = u"Valor"_s + kCoberturaProcedimentos[c->Procedimento] + kCoberturaOrigens[c->Origem];
        auto plano = std::find_if(
            planos.begin(), planos.end(), [&](const auto &p) { return mesmoPlano(p.first, c->Plano); });
        // Insertion may move the vector's content, so the iterator is taken again from the result
        // of insert before it is used.
        if (plano == planos.end())
            plano = planos.insert(planos.end(), {c->Plano, {}});
        plano->second[coluna] = c->Valor;
    }
    XSL::TConsultasPreparadas consultas;
    for (const auto &[plano, valores] : planos) {
        QStringList sets;
        for (const auto &[coluna, valor] : valores)
            sets << coluna + u" = :"_s + coluna;
        // Each parameter has the name of its column, which lets the loop below bind the values
        // from the same map that built the text. Only lines with cobertura '1' are touched.
        TKVQuery &upd = consultas.Obter(
            u"update Cobert_Assist set "_s + sets.join(u", "_s) +
            u" where id_operadora = :o and id_trimestre = :t and plano = :p and cobertura = '1'"_s);
        upd.SetParam(u"o"_s, m_operadoraId);
        upd.SetParam(u"t"_s, m_trimestre);
        upd.SetParam(u"p"_s, plano);
        for (const auto &[coluna, valor] : valores)
            upd.SetParam(coluna, XSL::Valor(valor));
        upd.ExecSQL(u"gravar a cobertura assistencial"_s);
    }
    // Totals come after all plans are written, as they are worked out from the stored columns.
    TotalizarCobertura();
}

void TXMLFinanceiroSalvar2016::TotalizarCobertura()
{
    QStringList procedimentos;
    for (const QString &p : kCoberturaProcedimentos)
        procedimentos << u"Valor"_s + p;
    // The two origin lists differ on purpose in content: the first has no OU or CC, and the second
    // also has TT. TT is not in kCoberturaOrigens, so the file can never set it directly.
    XSL::TotalizarCobertura(m_operadoraId,
                            m_trimestre,
                            procedimentos,
                            {u"RP"_s, u"RC"_s, u"RE"_s, u"IE"_s, u"AC"_s},
                            {u"RP"_s, u"RC"_s, u"RE"_s, u"IE"_s, u"TT"_s, u"OU"_s, u"AC"_s, u"CC"_s});
}

// Collects the operators named in the exchange lines, repeats included, and passes them on for
// registration. SalvarIntercambioEventual calls this before it stores its own rows.
void TXMLFinanceiroSalvar2016::SalvarOPSNaoOPS(const TLista<TIntercambioEventual> &ListIntercambio)
{
    QStringList registros;
    for (const auto &i : ListIntercambio)
        registros << i->Operadora;
    XSL::RegistrarOperadorasANS(registros);
}

bool TXMLFinanceiroSalvar2016::SalvarIntercambioEventual(const TLista<TIntercambioEventual> &List)
{
    ExcluirTabela(u"Intercambio_eventual"_s);
    SalvarOPSNaoOPS(List);
    // The result tells whether the file had exchange lines. By this point the quarter's old rows
    // are already gone.
    if (List.empty())
        return false;
    std::vector<XSL::TLinhaIntercambioEventual> linhas;
    for (int pos = 0; pos < static_cast<int>(List.size()); ++pos) {
        const TIntercambioEventual &i = *List[static_cast<size_t>(pos)];
        // Receivable becomes R and payable P; any other type falls to F.
        const QString tipo = i.TipoIntercambio == TTipoIntercambio::IntercambioAReceber ? u"R"_s
                             : i.TipoIntercambio == TTipoIntercambio::IntercambioAPagar ? u"P"_s
                                                                                        : u"F"_s;
        // Lines are accumulated through the helper instead of being added to the vector here. The
        // item's place in the file goes along with each one.
        XSL::SomarIntercambioEventual(linhas, {tipo, i.Operadora, i.Assistencia, i.DataVencimento, i.Saldo, pos});
    }
    XSL::GravarIntercambioEventual(m_operadoraId, m_trimestre, linhas);
    return true;
}

bool TXMLFinanceiroSalvar2016::SalvarIN20(const TLista<TIN20> &ListIN20,
                                          const TLista<TlancContaCorrenteCooperado> &listLancContaCorrenteCooperado)
{
    ExcluirTabela(u"Tributo_Conta"_s);
    std::vector<XSL::TTributoConta> contas;
    for (const auto &i : ListIN20)
        contas.push_back({KVString::RetornaNumerico(i->Codigo),
                          i->DataCompetencia,
                          i->ValorInicial,
                          i->ValorPago,
                          i->ValorAtualMone,
                          i->valorSaldoFinal});
    XSL::GravarTributoContas(m_operadoraId, m_trimestre, contas);
    // Tested after the tax accounts are handled, so an empty list still clears the old ones. It
    // also makes contas.front() below valid, because contas has one entry for each item of
    // ListIN20.
    if (ListIN20.empty())
        return false;
    std::vector<XSL::TLancamentoCooperado> lancamentos;
    for (const auto &l : listLancContaCorrenteCooperado)
        lancamentos.push_back(XSL::LancamentoCooperado(*l, l->DataCompetencia));
    // The members' current-account entries are all stored under the first tax account of the file,
    // so the order of ListIN20 decides where they go.
    XSL::GravarContaCorrenteCooperado(m_operadoraId, m_trimestre, contas.front().conta, lancamentos);
    return true;
}

void TXMLFinanceiroSalvar2016::SalvarCPRepassar(const TLista<ZQxmlFinanceiro2016::TCPRepassar> &ListCPRepassar)
{
    // The structure comes first because the loop only updates lines by month and identifier.
    TCPRepassarDAL().CriarEstrutura(m_operadoraId, m_trimestre);
    auto upd = KVData::CreateQuery(u"update CPRepassar set valor = :v where OperadoraID = :o and AnoMes = :m "
                                   "and Identificador = :i"_s);
    upd->SetParam(u"o"_s, m_operadoraId);
    TMovimentacaoDIOPS catalogo;
    for (const auto &c : ListCPRepassar) {
        // The table keeps the month without a dash: "2016-03" becomes "201603". The dash is
        // removed from a copy, so the data read from the file stays as it was.
        upd->SetParam(u"m"_s, QString(c->AnoMes).remove(u'-'));
        // The movement code is translated with the 2016 catalogue, whatever the year of the
        // quarter.
        upd->SetParam(u"i"_s, catalogo.GetIdentificador(c->Movimentacao, u"2016"_s));
        upd->SetParam(u"v"_s, XSL::Valor(c->Valor));
        upd->ExecSQL(u"gravar as contraprestações a repassar"_s);
    }
}

void TXMLFinanceiroSalvar2016::SalvarCPReceber(const ZQxmlFinanceiro2016::TCPReceber &CPReceberXML)
{
    TCPReceberDAL cabecalho;
    // The header and its lines are created only when missing, which must happen before the
    // header's id is read for the updates below.
    if (!cabecalho.JaEstaCadastrada(m_operadoraId, m_trimestre))
        cabecalho.CriarEstrutura(m_operadoraId, m_trimestre);
    const int id = cabecalho.GetCPReceberID(m_operadoraId, m_trimestre);
    cabecalho.SalvarReceitaProRata(XSL::SN(CPReceberXML.ReceitaProRata), m_operadoraId, m_trimestre);
    // Clears the amounts before the file's go in, so a line the file no longer has does not keep
    // its former value.
    TCPReceberLancamentoDAL().ZerarQuadro(m_operadoraId, m_trimestre);
    TMovimentacaoDIOPS catalogo;
    XSL::TConsultasPreparadas consultas;
    for (const auto &l : CPReceberXML.ListaLancamento) {
        // Plan type P fills the two provision columns and any other type the two contraprestação
        // columns. Two items for the same month and movement can thus complete one line without
        // overwriting each other.
        const QString colunas = l->TipoPlano == u"P"_s
                                    ? u"ProvisionadoColetivo = :col, ProvisionadoIndividual = :ind"_s
                                    : u"ContraprestacaoColetivo = :col, ContraprestacaoIndividual = :ind"_s;
        TKVQuery &upd = consultas.Obter(u"update CPReceberLancamento set "_s + colunas +
                                        u" where CPReceberID = :id and AnoMes = :m and Identificador = :i"_s);
        upd.SetParam(u"id"_s, id);
        upd.SetParam(u"m"_s, l->AnoMes);
        upd.SetParam(u"i"_s, catalogo.GetIdentificador(l->Movimentacao, u"2016"_s));
        upd.SetParam(u"col"_s, XSL::Valor(l->PlanosColetivos));
        upd.SetParam(u"ind"_s, XSL::Valor(l->PlanosIndividuais));
        upd.ExecSQL(u"gravar as contraprestações a receber"_s);
    }
}
