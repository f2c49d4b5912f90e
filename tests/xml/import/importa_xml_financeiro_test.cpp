// The import of filed financial XML: round trips of written quarters, the steps of each
// road, one transaction per file, the marks of an imported quarter and the folder listing.
#include "xml/import/importa_xml_financeiro.h"

#include "financial/financial_services.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_reference_folder.h"
#include "tests/support/test_support.h"
#include "tests/support/test_xml_financeiro.h"
#include "xml/financial/gera_xml_financeiro_factory.h"
#include "xml/writer/foltra_xml_lib.h"
#include "xml/writer/u_util_xml.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <optional>

#include <gtest/gtest.h>

namespace importa_xml_financeiro_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

const QString kCooperativa = u"222222"_s;
const QString kAdministradora = u"111111"_s;
const QString kOdontologia = u"333333"_s;

QByteArray envHost() { return KVNetSettings::EnvironmentName(KVNetSettings::RegulatorSite).toLatin1(); }
QByteArray envNamespace() { return KVNetSettings::EnvironmentName(TFOLTRAXMLLib::NamespaceDIOPSSetting).toLatin1(); }

// The elements of a filing one a line, so that a difference shows where it is.
QStringList elementos(const QString &texto) { return QString(texto).replace(u"><"_s, u">\n<"_s).split(u'\n'); }

// The text without every element named tag (with its content) that holds conteudo.
QString semElemento(const QString &texto, const QString &tag, const QString &conteudo = QString())
{
    const QString dentro = u"(?:(?!</%1>).)*?"_s.arg(tag);
    return QString(texto).remove(
        QRegularExpression(u"<%1( [^>]*)?>%2%3%2</%1>"_s.arg(tag, dentro, QRegularExpression::escape(conteudo))));
}

// What the first import may add: the lines of the quarter's templates, with their keys
// and without amounts.
bool linhaDoModelo(const QString &linha)
{
    static const QRegularExpression folha(u"^<(?:ans:)?([\\w]+)>([^<]*)</(?:ans:)?\\1>$"_s);
    static const QStringList chaves{u"conta"_s,
                                    u"dias"_s,
                                    u"movimentacao"_s,
                                    u"vencimento"_s,
                                    u"cobertura"_s,
                                    u"plano"_s,
                                    u"contrato"_s,
                                    u"aviso"_s,
                                    u"atendimento"_s,
                                    u"tipoAgregacaoContratos"_s};
    const QRegularExpressionMatch m = folha.match(linha);
    if (!m.hasMatch())
        return !linha.contains(u"</"_s) || linha.startsWith(u"</"_s) || linha.endsWith(u"/>"_s);
    return chaves.contains(m.captured(1)) || m.captured(2) == u"0.0"_s || m.captured(2) == u"0"_s;
}

// Records the step texts a run shows.
class EtapasVistas : public IObserver {
public:
    void Update(TSubject *subject) override
    {
        const QString texto = subject->SubjectInfo().VarText;
        if (!texto.isEmpty() && (etapas.isEmpty() || etapas.last() != texto))
            etapas << texto;
    }
    bool UserCanceled() override { return false; }
    QStringList etapas;
};

class ImportaXmlFinanceiro : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv(envHost().constData(), u"diops.exemplo.test"_s.toUtf8());
        qputenv(envNamespace().constData(), "http://diops.exemplo.test/padroes/diops/schemas");
        FinancialServices::Register();
        // The digit of the quarter open in the program, recorded with the origin.
        TKVApplication::GetInstance()->SetVar(u"digito_balancete"_s, u"9"_s);
        novaBase();
    }
    void TearDown() override
    {
        qunsetenv(envHost().constData());
        qunsetenv(envNamespace().constData());
    }

    // A fresh database holding the reference lists and the operator's registration only.
    void novaBase()
    {
        m_quarter.reset();
        m_db.reset();
        m_db.emplace(TDatabaseContent::Template);
        m_quarter.emplace(*m_db);
        m_db->exec({u"insert into RISCO_MERCADO_CONTA (CONTA, DESCRICAO) values ('121110001', 'CONTA DE TESTE')"_s});
    }
    void registrar(const QString &operadora, const QString &t, const QString &modalidade)
    {
        InsertOperadora(operadora, t, modalidade, u"MEDHO"_s);
        m_db->exec({u"update operadora set cpf_cnpj = '11444777000161', nome = 'OPERADORA ' || id_operadora "
                    "where id_operadora = '%1'"_s.arg(operadora)});
    }

    // The filing of the quarter by the writer of its layout.
    QString gerar(const QString &operadora, const QString &t)
    {
        SetCurrent(operadora, t);
        const IGeraXmlFinanceiroPtr xml = TGeraXmlFinanceiroFactory::New(t, u"senha"_s, m_pasta.path());
        EXPECT_TRUE(xml->GerarXML()) << xml->GetAlertList().ToStringMessage().toStdString();
        return xml->GetConteudoStr();
    }
    QString gravar(const QString &nome, const QString &texto)
    {
        // As the program writes a filing: Windows-1252 bytes under its declaration.
        const QString arquivo = m_pasta.file(nome);
        TXMLGenerator::GravarArquivo(arquivo, texto);
        return arquivo;
    }

    // The text written after importing texto into a fresh database of the registered operator.
    // Imported into a fresh database (without the market-risk and investment-type lists when
    // semListas), then written again.
    QString reimportar(const QString &operadora,
                       const QString &t,
                       const QString &modalidade,
                       const QString &texto,
                       bool semListas = false)
    {
        const QString arquivo = gravar(u"X%1_%2_%3.XML"_s.arg(operadora, t).arg(++m_arquivos), texto);
        novaBase();
        if (semListas)
            m_db->exec({u"delete from risco_mercado_conta"_s,
                        u"delete from tb_tipo_bem_investimento where id_tipo_bem_investimento <> 0"_s});
        registrar(operadora, t, modalidade);
        try {
            TImportaXMLFinanceiro importa;
            EXPECT_TRUE(importa.Importar(arquivo));
            m_naoGravados = elementosNaoGravados(importa);
        } catch (const EKVError &e) {
            ADD_FAILURE() << e.message().toStdString();
            return QString();
        }
        return gerar(operadora, t);
    }

    // Rows with the codes of the quarter's template lines, next to the test support's own.
    void linhasDoModelo(const QString &operadora, const QString &t)
    {
        const auto linha = [&](const QString &table, QVariantMap values) {
            values.insert(u"id_operadora"_s, operadora);
            values.insert(u"id_trimestre"_s, t);
            InsertRow(table, values);
        };
        // clang-format off
        linha(u"SEGREGACAOCORRESP"_s, {{u"segregacaocorrespid"_s, 900},
                                       {u"codigo"_s, 82},
                                       {u"despesaesavisado"_s, u"7.5"_s},
                                       {u"peona"_s, u"1.25"_s}});
        linha(u"SALDO_PESL"_s, {{u"saldo_pesl_id"_s, 901},
                                {u"contrato"_s, u"PRE"_s},
                                {u"aviso"_s, u"EVA"_s},
                                {u"sequencia"_s, 1},
                                {u"valor_psus"_s, u"2.5"_s},
                                {u"valor_pcao"_s, u"0.75"_s}});
        linha(u"TAP"_s, {{u"tapid"_s, 902},
                         {u"sequencial"_s, 2},
                         {u"tipoagregacaocontrato"_s, u"CAD"_s},
                         {u"ajustebiometrico"_s, u"S"_s},
                         {u"utilizafaixaetaria"_s, u"N"_s},
                         {u"metodointerpolacao"_s, u"Linear"_s},
                         {u"inflacaoestimada"_s, u"4.5"_s}});
        // clang-format on
    }

    // A fresh database with the cooperative's quarter: a small one of the layout before
    // 2016 (trimestreAnterior), or only the operator's quarter from 2016.
    void trimestreDoLeiaute(const QString &t)
    {
        novaBase();
        if (t < u"201601"_s)
            trimestreAnterior(kCooperativa, t, u"COOPM"_s);
        else
            m_quarter->Trimestre(kCooperativa, t, u"COOPM"_s);
    }
    // A small quarter of the layout before 2016: a row in the table of every section the
    // writer takes from its own rows.
    void trimestreAnterior(const QString &operadora, const QString &t, const QString &modalidade)
    {
        m_quarter->Trimestre(operadora, t, modalidade);
        m_db->exec({u"update operadora set nome = 'OPERADORA ' || id_operadora"_s});
        const auto linha = [&](const QString &table, QVariantMap values) {
            values.insert(u"id_operadora"_s, operadora);
            values.insert(u"id_trimestre"_s, t);
            InsertRow(table, values);
        };
        m_db->exec({u"delete from tributo_conta"_s, u"delete from balancete"_s});
        for (const auto &[conta, saldo] : std::initializer_list<std::pair<QString, const char *>>{
                 {u"1"_s, "113.75"}, {u"1319"_s, "5"}, {u"21111902"_s, "7.5"}, {u"3111"_s, "-3.5"}})
            linha(u"balancete"_s,
                  {{u"id_conta"_s, conta},
                   {u"saldo_anterior"_s, u"100.5"_s},
                   {u"debito"_s, u"20.25"_s},
                   {u"credito"_s, u"-7"_s},
                   {u"saldo_final"_s, QString::fromLatin1(saldo)}});
        linha(u"ativo_investimento"_s,
              {{u"ativo_investimentoid"_s, 800},
               {u"tipo_ativo"_s, u"Próprio"_s},
               {u"codigo_ativo"_s, u"CDB1"_s},
               {u"id_tipo_custodia"_s, u"SELIC"_s},
               {u"id_tipo_bem_investimento"_s, 0},
               {u"quantidade"_s, u"1.5"_s},
               {u"preco_unitario"_s, u"2"_s},
               {u"valor_contabil"_s, u"3"_s},
               {u"data_emissao"_s, QDate(2008, 3, 1)},
               {u"data_vencimento"_s, QDate(2020, 3, 1)}});
        // "OUTROS" custody without a type code: written as an empty element.
        // clang-format off
        linha(u"ativo_investimento"_s, {{u"ativo_investimentoid"_s, 804},
                                        {u"tipo_ativo"_s, u"Próprio"_s},
                                        {u"codigo_ativo"_s, u"FUNDO1"_s},
                                        {u"id_tipo_custodia"_s, u"OUTROS"_s},
                                        {u"tipo"_s, u"FUNDO ÚNICO"_s},
                                        {u"quantidade"_s, u"4"_s},
                                        {u"preco_unitario"_s, u"1"_s},
                                        {u"valor_contabil"_s, u"4"_s},
                                        {u"data_emissao"_s, QDate(2009, 3, 1)},
                                        {u"data_vencimento"_s, QDate(2021, 3, 1)}});
        linha(u"ativo_imobiliario"_s, {{u"id_rgi"_s, u"RGI-1"_s},
                                       {u"id_tipo_bem_imobiliario"_s, 3001},
                                       {u"nome_cartorio"_s, u"CARTORIO"_s},
                                       {u"area_imovel"_s, u"120.5"_s},
                                       {u"data_aquisicao"_s, QDate(2005, 6, 1)},
                                       {u"rede_propria"_s, u"S"_s},
                                       {u"valor_contabil"_s, u"1000.56"_s},
                                       {u"endereco"_s, u"RUA A"_s},
                                       {u"numero"_s, 10},
                                       {u"cep"_s, u"01001000"_s},
                                       {u"id_municipio"_s, 355030},
                                       {u"tipo_ativo"_s, u"Próprio"_s}});
        linha(u"intercambio"_s,
              {{u"intercambioid"_s, 801}, {u"tipo"_s, u"R"_s}, {u"id_operadora_ans"_s, u"654321"_s}, {u"saldo"_s, 5}});
        linha(u"intercambio"_s, {{u"intercambioid"_s, 802},
                                 {u"tipo"_s, u"P"_s},
                                 {u"id_operadora_ans"_s, u""_s},
                                 {u"cnpj"_s, u"11222333000181"_s},
                                 {u"saldo"_s, u"2.5"_s}});
        linha(u"corresponsabilidade"_s, {{u"tipo"_s, u"T"_s}, {u"id_operadora_ans"_s, u"654321"_s}, {u"saldo"_s, 1}});
        linha(u"contrato_estipulado"_s,
              {{u"contrato_estipuladoid"_s, 803}, {u"id_operadora_ans"_s, u"654321"_s}, {u"total"_s, u"9.9"_s}});
        linha(u"intercambio_eventual"_s, {{u"tipo"_s, u"P"_s},
                                          {u"registrooperadora"_s, u"654321"_s},
                                          {u"datavencimento"_s, QDate(2013, 4, 30)},
                                          {u"saldointercambio"_s, 2},
                                          {u"tipocobertura"_s, u"1"_s},
                                          {u"id"_s, 1}});
        linha(u"tributo_conta"_s,
              {{u"id_conta"_s, u"1319"_s}, {u"dtcompetencia"_s, QDate(2008, 2, 28)}, {u"valorinicialtrim"_s, u"4"_s}});
        linha(u"tributo_saldo"_s, {{u"id_conta"_s, u"1319"_s},
                                   {u"sequencia"_s, 1},
                                   {u"tipoimposto"_s, u"PIS"_s},
                                   {u"nomeimposto"_s, u"PIS"_s},
                                   {u"datacompetencia"_s, QDate(2008, 1, 31)},
                                   {u"qtdeparcelas"_s, 3}});
        // clang-format on
    }

    // Where the values the import listed as not stored stand, without the file's name.
    static QStringList elementosNaoGravados(TImportaXMLFinanceiro &importa)
    {
        QStringList out;
        TKVMemTable &t = importa.ImportaErro().GetDataset();
        for (t.First(); !t.Eof(); t.Next())
            out << t.FieldByName(u"LinhaConteudo"_s).toString().section(u": "_s, 1);
        return out;
    }

    QStringList m_naoGravados;
    std::optional<TestDatabase> m_db;
    std::optional<XmlFinanceiroQuarter> m_quarter;
    TempFolder m_pasta;
    int m_arquivos = 0;
};

} // namespace

// A quarter built by the test support is written, imported into a fresh database and
// written again; that text, imported once more, gives itself back exactly. The first
// import may only add what quarter creation gives every quarter (template lines without
// values) and leave out the rows of the test support's quarter whose codes the quarter's
// template lines do not have: the liabilities ageing band 830, the co-responsibility
// segregation code 3, the PESL balance of contract PCE with notice A30, the
// liability-adequacy type IND. Each of those it names in its error list. Quarters of
// every layout from 2016 (2016/1 to 2024/4), a medical cooperative, a dental group and a
// benefit administrator.
TEST_F(ImportaXmlFinanceiro, WrittenQuartersComeBackAsTheSameText)
{
    for (const QString &t :
         {u"201601"_s, u"201604"_s, u"201704"_s, u"201804"_s, u"201904"_s, u"202204"_s, u"202302"_s, u"202404"_s}) {
        for (const auto &[operadora, modalidade] : std::initializer_list<std::pair<QString, QString>>{
                 {kCooperativa, u"COOPM"_s}, {kOdontologia, u"ODGRP"_s}, {kAdministradora, u"ADMIN"_s}}) {
            SCOPED_TRACE(QString(modalidade + u' ' + t).toStdString());
            novaBase();
            m_quarter->Trimestre(operadora, t, modalidade);
            m_quarter->Completo(operadora, t);
            linhasDoModelo(operadora, t);
            const QString escrito = gerar(operadora, t);
            const QString primeira = reimportar(operadora, t, modalidade, escrito);
            QStringList listados = m_naoGravados;
            const QString segunda = reimportar(operadora, t, modalidade, primeira);
            EXPECT_EQ(m_naoGravados, QStringList());
            EXPECT_EQ(elementos(segunda), elementos(primeira));
            // What the first import leaves out, it lists.
            QStringList esperados{u"idadeSaldo, passivo, vencimento 830"_s};
            if (modalidade != u"ADMIN"_s) {
                if (t.left(4) == u"2018"_s)
                    esperados << u"segregacaoCorresponsabilidade, movimentação 3"_s;
                if (t >= u"201901"_s)
                    esperados << u"testeAdequacaoPassivo, IND"_s;
                if (t >= u"202201"_s)
                    esperados << u"saldoProvEventosSinistrosLiq, contrato PCE, aviso A30"_s;
            }
            EXPECT_EQ(listados, esperados);
            QString regra = semElemento(escrito, u"passivo"_s, u"<vencimento>830</vencimento>"_s);
            regra = semElemento(regra, u"lancEventoCorresponsabilidade"_s, u"<movimentacao>3</movimentacao>"_s);
            regra = semElemento(regra, u"lancSaldoProvEventosSinistrosLiq"_s, u"<contrato>PCE</contrato>"_s);
            regra = semElemento(regra, u"lancTesteAdequacaoPassivo"_s, u"<tipoAgregacaoContratos>IND<"_s);
            QStringList perdidos = elementos(regra), acrescidos;
            for (const QString &linha : elementos(primeira))
                if (!perdidos.removeOne(linha) && !linhaDoModelo(linha))
                    acrescidos << linha;
            EXPECT_EQ(perdidos, QStringList());
            EXPECT_EQ(acrescidos, QStringList());
        }
    }
}

// The same for quarters of the layout before 2016, where the first import also changes:
// - the epilogue hash, which follows the text;
// - the sections the quarter's templates fill, written empty before;
// - the investments of quarters before 200901, of which only code, custody, type and
//   quantity are kept (no owner), so that they are not written again.
TEST_F(ImportaXmlFinanceiro, QuartersOfTheOlderLayoutComeBackAsTheSameText)
{
    for (const auto &[t, operadora, modalidade] :
         std::initializer_list<std::tuple<QString, QString, QString>>{{u"200804"_s, kCooperativa, u"COOPM"_s},
                                                                      {u"200904"_s, kCooperativa, u"COOPM"_s},
                                                                      {u"201202"_s, kCooperativa, u"COOPM"_s},
                                                                      {u"201204"_s, kCooperativa, u"COOPM"_s},
                                                                      {u"201204"_s, kOdontologia, u"ODGRP"_s},
                                                                      {u"201204"_s, kAdministradora, u"ADMIN"_s},
                                                                      {u"201503"_s, kCooperativa, u"COOPM"_s}}) {
        SCOPED_TRACE(QString(modalidade + u' ' + t).toStdString());
        novaBase();
        trimestreAnterior(operadora, t, modalidade);
        const QString escrito = gerar(operadora, t);
        const QString primeira = reimportar(operadora, t, modalidade, escrito);
        EXPECT_EQ(m_naoGravados, QStringList()) << "nothing the writer wrote is left out";
        const QString segunda = reimportar(operadora, t, modalidade, primeira);
        EXPECT_EQ(elementos(segunda), elementos(primeira));
        QString regra = semElemento(escrito, u"ans:hash"_s);
        if (t < u"200901"_s)
            regra = semElemento(regra, u"ans:ativoVinc"_s, u"<ans:AtivoInvest>"_s);
        QStringList perdidos = elementos(regra), acrescidos;
        for (const QString &linha : elementos(semElemento(primeira, u"ans:hash"_s)))
            if (!perdidos.removeOne(linha) && !linhaDoModelo(linha))
                acrescidos << linha;
        perdidos.removeIf([](const QString &linha) { return linha.endsWith(u"/>"_s); });
        EXPECT_EQ(perdidos, QStringList());
        EXPECT_EQ(acrescidos, QStringList());
        if (qEnvironmentVariableIsSet("RT_DUMP")) {
            WriteFile(u"/tmp/rt/L_%1_0.txt"_s.arg(t), elementos(escrito).join(u'\n').toUtf8());
            WriteFile(u"/tmp/rt/L_%1_a.txt"_s.arg(t), elementos(primeira).join(u'\n').toUtf8());
            WriteFile(u"/tmp/rt/L_%1_b.txt"_s.arg(t), elementos(segunda).join(u'\n').toUtf8());
        }
    }
}

// Imported into a fresh installation without the market-risk list, a 2024/4 filing
// keeps its market-risk lines; the missing list is said once, as a warning, however
// many files the run imports.
TEST_F(ImportaXmlFinanceiro, AFilingWithoutTheMarketRiskListKeepsItsLinesAndSaysSoOnce)
{
    ReferenceFolder referencia;
    const QString t = u"202404"_s;
    m_quarter->Trimestre(kCooperativa, t, u"COOPM"_s);
    m_quarter->Completo(kCooperativa, t);
    const QString escrito = gerar(kCooperativa, t);
    const QString arquivo = gravar(u"RISCO_%1.XML"_s.arg(t), escrito);
    novaBase();
    m_db->exec({u"delete from risco_mercado_conta"_s});
    registrar(kCooperativa, t, u"COOPM"_s);
    TImportaXMLFinanceiro importa;
    importa.ImportarArquivos({arquivo, arquivo});
    EXPECT_EQ(m_db->texts(u"select conta_contabil || '|' || indexador from risco_mercado"_s),
              QStringList{u"121110001|IPCA"_s});
    QStringList avisos;
    TKVMemTable &lista = importa.ImportaErro().GetDataset();
    for (lista.First(); !lista.Eof(); lista.Next())
        if (lista.FieldByName(u"TipoAlerta"_s).toInt() == TZQImportaErro::taAviso)
            avisos << lista.FieldByName(u"Mensagem"_s).toString();
        else
            EXPECT_FALSE(lista.FieldByName(u"LinhaConteudo"_s).toString().contains(u"quadroRiscoMercado"_s));
    ASSERT_EQ(avisos.size(), 1) << avisos.join(u'\n').toStdString();
    EXPECT_TRUE(avisos.first().contains(u"RISCO_MERCADO_CONTA.csv"_s)) << avisos.first().toStdString();
    EXPECT_EQ(importa.ImportaErro().GetAlertsCount(), 1);

    // Written again, the filing carries the same market-risk lines.
    const QString segunda = gerar(kCooperativa, t);
    const QRegularExpression quadro(u"<(?:ans:)?quadroRiscoMercado>.*</(?:ans:)?quadroRiscoMercado>"_s,
                                    QRegularExpression::DotMatchesEverythingOption);
    EXPECT_TRUE(quadro.match(escrito).captured(0).contains(u"121110001"_s));
    EXPECT_EQ(quadro.match(segunda).captured(0), quadro.match(escrito).captured(0));
}

// A text of exactly n characters that starts with inicio and carries every character
// XML escapes or quotes.
QString noLimite(const QString &inicio, int n)
{
    QString texto = QString(inicio + u" & <\"'>"_s).leftJustified(n, u'X', true);
    for (const QChar c : u"&<>\"'"_s)
        if (!texto.contains(c))
            texto[texto.size() - 1 - u"&<>\"'"_s.indexOf(c)] = c;
    return texto;
}

// The elements of a text that hold an escaped character or a quote, in their order.
QStringList elementosEscapados(const QString &texto)
{
    QStringList out;
    for (const QString &linha : elementos(texto))
        if (linha.contains(u"&amp;"_s) || linha.contains(u"&lt;"_s) || linha.contains(u"&gt;"_s) ||
            (linha.contains(u'"') && !linha.contains(u'=')) || linha.contains(u'\''))
            out << linha;
    return out;
}

// Texts that hold "&", "<", ">" and quotes at the most their element, column and saver
// allow come back whole from the import, in a quarter of each layout: the descriptions
// of the accounts written with one (the product accounts before 2016, the operator's own
// sub-accounts from 2016), the assets' codes, types, addresses, registries and notaries
// before 2016, the registry, the tax name, the fund programme and the interpolation method
// from 2016. No description is listed as not stored, the text written after the import
// holds every one of them as written first, and a second round gives that text again.
TEST_F(ImportaXmlFinanceiro, TextsWithEscapedCharactersAtTheirLimitsComeBackWhole)
{
    ReferenceFolder referencia; // empty: the lists the fresh database lacks are not found either
    const QString contraprestacoes =
        u"CONTRAPRESTAÇÕES A RECEBER DE COOPERADOS & CLIENTES <PÓS-ESTABELECIDO> PLANOS CO"_s;
    const QString provisao = u"PROVISAO P/ EVENTOS A LIQUIDAR SUS & <REDE PROPRIA> DA COOPERATIVA MEDICA LTDA A"_s;
    ASSERT_EQ(contraprestacoes.size(), 80);
    ASSERT_EQ(provisao.size(), 80);
    // An account of the quarter with its description, or a text of a table's row put at its limit.
    struct TConta {
        QString conta, descricao;
    };
    struct TTexto {
        QString tabela, coluna, inicio;
        int tamanho;
        QString onde;
    };
    struct Caso {
        QString trimestre;
        int escapados;
        QList<TConta> contas;
        QList<TTexto> textos;
    };
    const QString despesas = noLimite(u"DESPESAS \"ASSISTENCIAIS\""_s, 80);
    const Caso casos[] = {
        // clang-format off
        {u"201204"_s,
         10,
         {{u"3111100000001"_s, contraprestacoes}, {u"4111100000001"_s, provisao}, {u"4121100000001"_s, despesas}},
         {{u"ativo_investimento"_s, u"codigo_ativo"_s, u"CDB"_s, 50, u"ativo_investimentoid = 800"_s},
          {u"ativo_investimento"_s, u"tipo"_s, u"F"_s, 20, u"ativo_investimentoid = 804"_s},
          {u"ativo_imobiliario"_s, u"endereco"_s, u"RUA"_s, 60, u"id_rgi = 'RGI-1'"_s},
          {u"ativo_imobiliario"_s, u"complemento_endereco"_s, u"SALA"_s, 20, u"id_rgi = 'RGI-1'"_s},
          {u"ativo_imobiliario"_s, u"bairro"_s, u"CENTRO"_s, 20, u"id_rgi = 'RGI-1'"_s},
          {u"ativo_imobiliario"_s, u"nome_cartorio"_s, u"CARTORIO"_s, 50, u"id_rgi = 'RGI-1'"_s},
          {u"ativo_imobiliario"_s, u"id_rgi"_s, u"RGI"_s, 50, u"id_rgi = 'RGI-1'"_s}}},
        {u"202404"_s,
         7,
         {{u"1211100002"_s, contraprestacoes}, {u"2111110002"_s, provisao}, {u"4111100002"_s, despesas}},
         {{u"ativo_imobiliario"_s, u"id_rgi"_s, u"RGI"_s, 50, u"id_rgi = 'RGI-1'"_s},
          {u"tributo_saldo"_s, u"nomeimposto"_s, u"IMPOSTO"_s, 100, u"id_conta = '131911'"_s},
          {u"composicaopfcda"_s, u"programafundo"_s, u"PROGRAMA"_s, 255, u"1 = 1"_s},
          {u"tap"_s, u"metodointerpolacao"_s, u"LINEAR"_s, 150, u"tipoagregacaocontrato = 'CAD'"_s}}},
        // clang-format on
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.trimestre.toStdString());
        novaBase();
        if (c.trimestre < u"201601"_s) {
            trimestreAnterior(kCooperativa, c.trimestre, u"COOPM"_s);
        } else {
            m_quarter->Trimestre(kCooperativa, c.trimestre, u"COOPM"_s);
            m_quarter->Completo(kCooperativa, c.trimestre);
            linhasDoModelo(kCooperativa, c.trimestre);
        }
        for (const TConta &conta : c.contas)
            InsertRow(u"balancete"_s,
                      {{u"id_operadora"_s, kCooperativa},
                       {u"id_trimestre"_s, c.trimestre},
                       {u"id_conta"_s, conta.conta},
                       {u"descricao"_s, conta.descricao},
                       {u"saldo_anterior"_s, u"1.5"_s},
                       {u"debito"_s, u"2"_s},
                       {u"credito"_s, u"0.5"_s},
                       {u"saldo_final"_s, u"3"_s}});
        for (const TTexto &texto : c.textos) {
            TKVQueryPtr q = KVData::CreateQuery(
                u"update %1 set %2 = :v where %3"_s.arg(texto.tabela, texto.coluna, texto.onde));
            q->SetParam(u"v"_s, noLimite(texto.inicio, texto.tamanho));
            q->ExecSQL(u"pôr o texto no limite"_s);
        }
        const QString escrito = gerar(kCooperativa, c.trimestre);
        const QStringList escapados = elementosEscapados(escrito);
        EXPECT_EQ(escapados.size(), c.escapados) << escapados.join(u'\n').toStdString();
        const QString primeira = reimportar(kCooperativa, c.trimestre, u"COOPM"_s, escrito, true);
        EXPECT_EQ(m_naoGravados.filter(u"descricao"_s), QStringList());
        EXPECT_EQ(elementosEscapados(primeira), escapados);
        const QString segunda = reimportar(kCooperativa, c.trimestre, u"COOPM"_s, primeira, true);
        EXPECT_EQ(elementos(segunda), elementos(primeira));
    }
}

// An element of the trial balance that is no trial-balance line (an empty element, an
// entry without an account) is refused with its line in both layouts: the file is rolled
// back and no account without a code is ever stored. An account given twice is named
// with both of its lines.
TEST_F(ImportaXmlFinanceiro, TrialBalanceElementsThatAreNoLinesAreRefusedWithTheirLine)
{
    struct Caso {
        QString trimestre, grupo;
    };
    for (const Caso &c : {Caso{u"202404"_s, u"balancete"_s}, Caso{u"201204"_s, u"ans:ativo"_s}}) {
        SCOPED_TRACE(c.trimestre.toStdString());
        trimestreDoLeiaute(c.trimestre);
        const QString texto = gerar(kCooperativa, c.trimestre);
        const QString inicio = u"<"_s + c.grupo + u">"_s;
        const qsizetype onde = texto.indexOf(inicio) + inicio.size();
        ASSERT_GT(onde, inicio.size());
        const QString entrada = c.trimestre < u"201601"_s ? u"ans:lancamento"_s : u"ativo"_s;
        // Put on lines of their own, so that their line is known.
        const auto comElementos = [&](const QStringList &elementos) {
            QString t = texto;
            t.insert(onde, u"\n"_s + elementos.join(u"\n"_s) + u"\n"_s);
            return t;
        };
        const int linha = int(texto.left(onde).count(u'\n')) + 2;
        const QString prefixo = c.trimestre < u"201601"_s ? u"ans:"_s : QString();
        const QString semConta = u"<%1><%2saldoFinal>1.00</%2saldoFinal></%1>"_s.arg(entrada, prefixo);
        const QString repetida = u"<%1><%2conta>9</%2conta><%2saldoFinal>1.00</%2saldoFinal></%1>"_s.arg(entrada,
                                                                                                         prefixo);
        const struct {
            QStringList elementos;
            QString mensagem;
        } arquivos[] = {
            // clang-format off
            {{u"<%1/>"_s.arg(entrada)}, u"O elemento \"%1\" da linha %2 do arquivo"_s.arg(entrada).arg(linha)},
            {{u"<%1/>"_s.arg(entrada), u"<%1/>"_s.arg(entrada)},
             u"O elemento \"%1\" da linha %2 do arquivo"_s.arg(entrada).arg(linha)},
            {{repetida, semConta}, u"O elemento \"%1\" da linha %2 do arquivo"_s.arg(entrada).arg(linha + 1)},
            {{repetida, repetida},
             u"A conta 9 está duas vezes no balancete do arquivo, nas linhas %1 e %2."_s.arg(linha).arg(linha + 1)},
            // clang-format on
        };
        novaBase();
        registrar(kCooperativa, c.trimestre, u"COOPM"_s);
        InsertRow(u"balancete"_s,
                  {{u"id_operadora"_s, kCooperativa},
                   {u"id_trimestre"_s, c.trimestre},
                   {u"id_conta"_s, u"1"_s},
                   {u"saldo_final"_s, u"5"_s}});
        const QStringList antes = m_db->texts(u"select id_conta || '|' || saldo_final from balancete"_s);
        for (const auto &a : arquivos) {
            const QString arquivo = gravar(u"nao_linha.xml"_s, comElementos(a.elementos));
            TImportaXMLFinanceiro importa;
            const QString erro = ErrorMessage([&] { importa.Importar(arquivo); });
            EXPECT_TRUE(erro.contains(a.mensagem)) << erro.toStdString();
            EXPECT_EQ(m_db->texts(u"select id_conta || '|' || saldo_final from balancete"_s), antes);
            EXPECT_EQ(m_db->count(u"select count(*) from balancete where coalesce(trim(id_conta), '') = ''"_s), 0);
        }
    }
}

// A description longer than the column (a hostile file carries one of 50 MB) is stored
// cut to 255 characters, and the import says so once, naming the first account.
TEST_F(ImportaXmlFinanceiro, ADescriptionLongerThanTheColumnIsCutAndSaidOnce)
{
    struct Caso {
        QString trimestre, conta;
    };
    for (const Caso &c : {Caso{u"202404"_s, u"1211100002"_s}, Caso{u"201204"_s, u"3111100000001"_s}}) {
        SCOPED_TRACE(c.trimestre.toStdString());
        trimestreDoLeiaute(c.trimestre);
        for (const QString &conta : QStringList{c.conta, c.conta.left(c.conta.size() - 1) + u'3'})
            InsertRow(u"balancete"_s,
                      {{u"id_operadora"_s, kCooperativa},
                       {u"id_trimestre"_s, c.trimestre},
                       {u"id_conta"_s, conta},
                       {u"descricao"_s, u"CURTA"_s},
                       {u"saldo_final"_s, u"3"_s}});
        QString texto = gerar(kCooperativa, c.trimestre);
        const QString longa = QString(u'D').repeated(2 * 1024 * 1024);
        ASSERT_EQ(texto.count(u"CURTA"_s), 2);
        texto.replace(u"CURTA"_s, longa);
        const QString arquivo = gravar(u"descricao_longa.xml"_s, texto);
        novaBase();
        registrar(kCooperativa, c.trimestre, u"COOPM"_s);
        TImportaXMLFinanceiro importa;
        ASSERT_TRUE(importa.Importar(arquivo));
        EXPECT_EQ(m_db->texts(u"select char_length(descricao) from balancete where id_conta starting with '%1'"_s.arg(
                      c.conta.left(c.conta.size() - 1))),
                  (QStringList{u"255"_s, u"255"_s}));
        TKVMemTable &t = importa.ImportaErro().GetDataset();
        QStringList avisos;
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName(u"Mensagem"_s).toString().contains(u"255"_s))
                avisos << t.FieldByName(u"Mensagem"_s).toString();
        ASSERT_EQ(avisos.size(), 1) << avisos.join(u'\n').toStdString();
        EXPECT_TRUE(avisos.first().startsWith(u"As descrições de 2 contas do balancete tinham mais de 255 caracteres e "
                                              "foram gravadas com os 255 primeiros (a primeira: conta "_s +
                                              c.conta))
            << avisos.first().toStdString();
        EXPECT_FALSE(importa.ImportaErro().HasError());
    }
}

TEST_F(ImportaXmlFinanceiro, StepsOfTheRoadFrom2016DependOnTheQuarter)
{
    const QStringList ate202104 = TImportaXMLFinanceiro::EtapasModeloNovo(u"202104"_s);
    const QStringList apos202104 = TImportaXMLFinanceiro::EtapasModeloNovo(u"202201"_s);
    EXPECT_EQ(ate202104.size(), 22);
    EXPECT_EQ(apos202104.size(), 24);
    EXPECT_TRUE(ate202104.contains(u"Segregação da PESL"_s));
    EXPECT_FALSE(apos202104.contains(u"Segregação da PESL"_s));
    for (const QString &etapa : {u"Segregação PESL"_s, u"Contrato Administrado"_s, u"Percentual Inadimplência"_s}) {
        EXPECT_FALSE(ate202104.contains(etapa)) << etapa.toStdString();
        EXPECT_TRUE(apos202104.contains(etapa)) << etapa.toStdString();
    }
    EXPECT_EQ(ate202104.first(), u"balancete trimestral"_s);

    // A run shows those steps in that order, with the count of the quarter.
    for (const QString &t : {u"202104"_s, u"202201"_s}) {
        SCOPED_TRACE(t.toStdString());
        novaBase();
        m_quarter->Trimestre(kCooperativa, t, u"COOPM"_s);
        const QString arquivo = gravar(u"X_%1.XML"_s.arg(t), gerar(kCooperativa, t));
        TImportaXMLFinanceiro importa;
        EtapasVistas vistas;
        importa.AddObserver(&vistas);
        EXPECT_TRUE(importa.Importar(arquivo));
        EXPECT_EQ(vistas.etapas, TImportaXMLFinanceiro::EtapasModeloNovo(t));
        EXPECT_EQ(importa.SubjectInfo().Max, TImportaXMLFinanceiro::EtapasModeloNovo(t).size());
        EXPECT_EQ(importa.Trimestre(), t);
        EXPECT_EQ(importa.Operadora(), kCooperativa);
    }
}

TEST_F(ImportaXmlFinanceiro, TheMarksAreSetOnlyWithTheFileAndAFailingFileLeavesTheQuarterAsItWas)
{
    m_quarter->Trimestre(kCooperativa, u"201904"_s, u"COOPM"_s);
    m_quarter->Completo(kCooperativa, u"201904"_s);
    const QString texto = gerar(kCooperativa, u"201904"_s);
    const QString bom = gravar(u"bom.xml"_s, texto);
    // The trial balance reads, the ageing does not: the file fails in a later step.
    QString quebrado = texto;
    quebrado.replace(u"<vencimento>00</vencimento>"_s, u"<vencimento>xx</vencimento>"_s);
    const QString ruim = gravar(u"ruim.xml"_s, quebrado);

    novaBase();
    registrar(kCooperativa, u"201904"_s, u"COOPM"_s);
    m_db->exec({u"update operadora set validoubalancete = 'S', origem_balancete = 'Manual'"_s});
    InsertRow(u"balancete"_s,
              {{u"id_operadora"_s, kCooperativa},
               {u"id_trimestre"_s, u"201904"_s},
               {u"id_conta"_s, u"9"_s},
               {u"saldo_final"_s, u"5"_s}});
    const auto estado = [&] {
        return m_db->texts(u"select validoubalancete || '|' || origem_balancete from operadora"_s) +
               m_db->texts(u"select id_conta || '|' || saldo_final from balancete order by id_conta"_s);
    };
    const QStringList antes = estado();
    TImportaXMLFinanceiro importa;
    try {
        importa.Importar(ruim);
        ADD_FAILURE() << "no error raised";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Ocorreu um erro ao tentar importar a tabela: Idade de Saldos\n\nErro: "_s))
            << e.message().toStdString();
        EXPECT_EQ(importa.GetMsgErro(), e.message());
    }
    EXPECT_EQ(estado(), antes) << "the trial balance saved before the failure is rolled back";

    EXPECT_TRUE(importa.Importar(bom));
    EXPECT_TRUE(importa.GetMsgErro().isEmpty());
    EXPECT_EQ(
        m_db->texts(u"select validoubalancete || '|' || origem_balancete || '|' || digito_balancete from operadora"_s),
        QStringList{u"N|Importado|9"_s});
    EXPECT_EQ(m_db->count(u"select count(*) from balancete where id_conta = '9'"_s), 0);
}

TEST_F(ImportaXmlFinanceiro, AFailingSecondFileStopsTheRunAndLeavesTheFirstImported)
{
    QStringList arquivos;
    for (const QString &t : {u"202302"_s, u"201904"_s, u"201604"_s}) {
        novaBase();
        m_quarter->Trimestre(kCooperativa, t, u"COOPM"_s);
        QString texto = gerar(kCooperativa, t);
        if (t == u"201904"_s)
            texto.replace(u"<saldoFinal>1.0</saldoFinal>"_s, u"<saldoFinal>um</saldoFinal>"_s);
        arquivos << gravar(u"X_%1.XML"_s.arg(t), texto);
    }
    novaBase();
    for (const QString &t : {u"202302"_s, u"201904"_s, u"201604"_s})
        registrar(kCooperativa, t, u"COOPM"_s);
    TImportaXMLFinanceiro importa;
    try {
        importa.ImportarArquivos(arquivos);
        ADD_FAILURE() << "no error raised";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Ocorreu um erro ao tentar importar a tabela: balancete trimestral"_s))
            << e.message().toStdString();
    }
    EXPECT_EQ(importa.SubjectInfo().GlobalPosition, 1);
    EXPECT_EQ(importa.SubjectInfo().GlobalText, u"2 de 3 - "_s + arquivos[1]);
    EXPECT_EQ(m_db->texts(u"select id_trimestre || '|' || coalesce(origem_balancete, '') from operadora "
                          "order by id_trimestre"_s),
              (QStringList{u"201604|"_s, u"201904|"_s, u"202302|Importado"_s}));
    EXPECT_EQ(m_db->texts(u"select distinct id_trimestre from balancete"_s), QStringList{u"202302"_s});
}

TEST_F(ImportaXmlFinanceiro, TheFolderListsReadableFilingsOfTheCurrentOperatorFirstLatestQuarterFirst)
{
    m_quarter->Trimestre(kCooperativa, u"202301"_s, u"COOPM"_s);
    m_quarter->Trimestre(kAdministradora, u"202302"_s, u"ADMIN"_s);
    TempFolder pasta;
    WriteFile(pasta.file(u"X222222_2023.XML"_s), gerar(kCooperativa, u"202301"_s).toUtf8());
    WriteFile(pasta.file(u"outra.xml"_s), gerar(kAdministradora, u"202302"_s).toUtf8());
    QFile::copy(DataPath(u"xml_arquivado/financeiro_ate2015_ans.xml"_s), pasta.file(u"antigo.xml"_s));
    WriteFile(pasta.file(u"ilegivel.xml"_s), QByteArray("<diops><identificacao>"));
    WriteFile(pasta.file(u"texto.txt"_s), QByteArray("nada"));
    QDir(pasta.path()).mkdir(u"pasta.xml"_s);

    QStringList vistos;
    for (const TArquivoXMLFinanceiro &a : ImportaXMLFinanceiroLista::ListarPasta(pasta.path(), u"123456"_s))
        vistos << QStringList{a.NomeArquivo, a.ArquivoValido, a.RegistroANS, a.CNPJ, a.Trimestre}.join(u'|');
    EXPECT_EQ(vistos,
              (QStringList{u"antigo.xml|S|123456|11222333000181|201504"_s,
                           u"outra.xml|N|111111|11444777000161|202302"_s,
                           u"X222222_2023.XML|N|222222|11444777000161|202301"_s}));
}

} // namespace importa_xml_financeiro_test
