/*
 * Builds registration XML out of rows planted in a test database and compares it, mostly as a flat
 * list of path=value leaves, with the expected text. The fixture supplies one operator and quarter
 * plus the namespace setting. A test that uses it adds the rows of the section it looks at and
 * builds, usually through gerar, after which WithPrefix narrows the leaves to that section. Rows
 * and modality have to be stored before the build, because the document reflects the database as
 * it stands at that moment. Two tests do without the fixture, since they check static conversions
 * that take plain values.
 */
#include "xml/registration/diops_gerar_xml_cadastral.h"

#include "framework/data/kv_data.h"
#include "framework/net/kv_net_settings.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_support.h"
#include "tests/support/test_xml_tools.h"
#include "xml/writer/foltra_xml_lib.h"
#include "xml/writer/u_util_xml.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace diops_gerar_xml_cadastral_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// Some SQL and expected texts below spell out this code and quarter as literals, for example
// registroANS=123456 and the X123456 of the file name, so a change here has to be repeated there.
const QString kOperadora = u"123456"_s;
const QString kTrimestre = u"202401"_s;
// Comes back twice in the root element, once as xmlns:ans and once, followed by a slash, in
// xsi:schemaLocation.
const QString kNamespace = u"http://diops.exemplo.test/padroes/diops/schemas"_s;
// The euro sign exists in Windows-1252 but not in ISO-8859-1, the encoding the document declares.
// The password hash expected further down is therefore tied to one encoding: hashing the
// ISO-8859-1 bytes would give another value.
const QString kSenha = u"senha€1"_s;

// QVariantMap::insert replaces a value already held under the key, so a row passed through here
// ends up under the fixture's operator and quarter whatever the caller had set.
void chaves(QVariantMap &values)
{
    values.insert(u"id_operadora"_s, kOperadora);
    values.insert(u"id_trimestre"_s, kTrimestre);
}

// Takes the map by value because chaves changes it; the caller's map stays as it was. Suits tables
// that have both key columns, id_operadora and id_trimestre.
void linha(const QString &table, QVariantMap values)
{
    chaves(values);
    InsertRow(table, values);
}

// For readable failures.
std::string lista(const QStringList &linhas) { return linhas.join(u'\n').toStdString(); }

// GoogleTest makes a new fixture object for each test, so the database and the folder below start
// afresh and rows planted by one test don't reach another. The environment variable belongs to the
// process instead and has to be removed by hand.
class RegistrationXml : public ::testing::Test {
protected:
    // The operator row has to exist before the update can name it. The update has no where clause
    // and relies on this being the one operator of the quarter under test. Name and CNPJ return in
    // the identification leaves.
    void SetUp() override
    {
        qputenv(env().constData(), kNamespace.toUtf8());
        InsertOperadora(kOperadora, kTrimestre, u"MEGRP"_s, u"MEDHO"_s);
        m_db.exec({u"update operadora set nome = 'OPERADORA DE TESTE S.A.', cpf_cnpj = '11444777000161'"_s});
        SetCurrent(kOperadora, kTrimestre);
    }
    // Removes the setting even if the test body failed, so later tests in the same process don't
    // inherit it. Unsetting a variable that is already gone does no harm, which matters for the
    // test that unsets it itself.
    void TearDown() override { qunsetenv(env().constData()); }

    // Derives the variable's name from the setting's own constant, so the tests follow if the
    // setting is renamed. It returns a temporary: constData() is valid until the end of the full
    // expression, which is why the callers use it inside the call and don't keep the pointer.
    static QByteArray env() { return KVNetSettings::EnvironmentName(TFOLTRAXMLLib::NamespaceDIOPSSetting).toLatin1(); }

    // Changes the stored operator without a where clause, so it touches whatever operator rows
    // exist. Values go in as parameters exactly as given, including empty text and blanks, which
    // the alert cases rely on.
    void modalidade(const QString &modalidade, const QString &segmentacao)
    {
        TKVQueryPtr q = KVData::CreateQuery(u"update operadora set id_modalidade = :m, id_segmentacao = :s"_s);
        q->SetParam(u"m"_s, modalidade);
        q->SetParam(u"s"_s, segmentacao);
        q->ExecSQL(u"preparar o banco de testes"_s);
    }

    // Builds the document; the leaves when it was built.
    QStringList gerar(TDIOPSGerarXMLCadastral &xml)
    {
        // Written to the document as ans:periodo=2024-05-02, independently of the fixture's
        // quarter 202401.
        xml.SetDataAlteracao(KVDate::EncodeDate(2024, 5, 2));
        // EXPECT and not ASSERT, because ASSERT macros return without a value and can't be used in
        // a function that returns one. After a failed build the test goes on with whatever leaves
        // there are, and the alerts are printed to explain why.
        EXPECT_TRUE(xml.GerarXML()) << xml.GetAlertList().ToStringMessage().toStdString();
        return XmlLeaves(xml.GetConteudoStr());
    }

    // Declared as a member so that it is already open when SetUp runs its first statement.
    TestDatabase m_db{TDatabaseContent::Template};
    diops::test::TempFolder m_pasta;
};

} // namespace

// Pins the table from modality and segmentation to the element that holds the modality's section.
// Empty text stands for a pair that has no element; the generator turns that into an alert, as a
// later test shows.
TEST(TDIOPSGerarXMLCadastralTabelas, ModalityElement)
{
    // For AUTOG the segmentation picks the element, so NPATR or an empty one gives nothing.
    // Elsewhere it is ignored: FILAN with "x" still gives filantropia. Blanks and lower case don't
    // matter, so " autog " with " autrh " gives autoGRH, while the unknown code MEDGR gives empty
    // text even with a valid segmentation.
    const struct {
        const char16_t *modalidade;
        const char16_t *segmentacao;
        const char16_t *elemento;
    } cases[] = {
        {u"ODGRP", u"ODONT", u"ans:odontologiaGrupo"},
        {u"MEGRP", u"MEDHO", u"ans:medicinaGrupo"},
        {u"SEGUR", u"SEGUR", u"ans:seguradora"},
        {u"SGSAU", u"", u"ans:seguradora"},
        {u"FILAN", u"x", u"ans:filantropia"},
        {u"COOPM", u"MEDHO", u"ans:coopMedica"},
        {u"COOPO", u"ODONT", u"ans:coopOdontologica"},
        {u"ADMIN", u"ADMBF", u"ans:administradora"},
        {u"AUTOG", u"AUTSM", u"ans:autoGSemMantenedor"},
        {u"AUTOG", u"AUTMN", u"ans:autoGComMantenedor"},
        {u"AUTOG", u"AUTRH", u"ans:autoGRH"},
        {u" autog ", u" autrh ", u"ans:autoGRH"},
        {u" megrp", u"", u"ans:medicinaGrupo"},
        {u"AUTOG", u"NPATR", u""},
        {u"AUTOG", u"", u""},
        {u"", u"MEDHO", u""},
        {u"MEDGR", u"MEDHO", u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TDIOPSGerarXMLCadastral::ElementoModalidade(QString::fromUtf16(c.modalidade),
                                                              QString::fromUtf16(c.segmentacao)),
                  QString::fromUtf16(c.elemento))
            << QString::fromUtf16(c.modalidade).toStdString() << "/" << QString::fromUtf16(c.segmentacao).toStdString();
}

// A tie goes to the even neighbour: 1500.5 lies between 1500 and 1501 and gives 1500, 1501.5 gives
// 1502. Ordinary half-up rounding would fail on the first of these and on 2.5, while 2.51 is no
// tie and goes up to 3.
TEST(TDIOPSGerarXMLCadastralTabelas, QuantityIsTheNearestWholeNumberHalvesToEven)
{
    // The values are variants because text has to work as well as numbers: "1500,5" with a decimal
    // comma behaves like 1500.5, and " 12 " loses its blanks. A null or blank value gives empty
    // text and not "0", so an absent quantity stays distinguishable from zero.
    const struct {
        QVariant valor;
        const char16_t *texto;
    } cases[] = {
        {1500.5, u"1500"},
        {1501.5, u"1502"},
        {QVariant(u"1500,5"_s), u"1500"},
        {2.5, u"2"},
        {-2.5, u"-2"},
        {2.51, u"3"},
        {QVariant(qint64(7)), u"7"},
        {QVariant(u" 12 "_s), u"12"},
        {QVariant(), u""},
        {QVariant(u"  "_s), u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TDIOPSGerarXMLCadastral::Quantidade(c.valor), QString::fromUtf16(c.texto))
            << c.valor.toString().toStdString();
}

// Checks which parts of the modality section are written for each combination. The rows are
// planted once and stay the same through the loop, so a difference between two passes can come
// only from the modality and segmentation.
TEST_F(RegistrationXml, SectionsByModalityAndSegmentation)
{
    linha(u"operadora_municipio"_s, {{u"id_uf"_s, u"SP"_s}, {u"id_municipio"_s, 355030}});
    linha(u"acionista_total"_s, {{u"pulverizado"_s, u"Sim"_s}, {u"quotas_total"_s, 10}});
    // The three flags say whether the segmentation, the states and the shareholders appear. For
    // ADMIN the segmentation code decides whether it is written: ADMBF leaves it out, ADMPL puts
    // it in. The two cooperative codes and AUTOG with AUTSM or AUTMN have no shareholders; AUTRH
    // has them but lists no states.
    const struct {
        const char16_t *modalidade;
        const char16_t *segmentacao;
        bool segmentacaoEscrita;
        bool estados;
        bool acionistas;
    } cases[] = {
        {u"MEGRP", u"MEDHO", true, true, true},
        {u"ODGRP", u"ODONT", true, true, true},
        {u"SEGUR", u"SEGUR", false, true, true},
        {u"SGSAU", u"SEGUR", false, true, true},
        {u"FILAN", u"MEDHO", true, true, true},
        {u"ADMIN", u"ADMBF", false, true, true},
        {u"ADMIN", u"ADMPL", true, true, true},
        {u"COOPM", u"MEDHO", true, true, false},
        {u"COOPO", u"ODONT", true, true, false},
        {u"AUTOG", u"AUTSM", true, true, false},
        {u"AUTOG", u"AUTMN", true, true, false},
        {u"AUTOG", u"AUTRH", true, false, true},
    };
    for (const auto &c : cases) {
        const QString mod = QString::fromUtf16(c.modalidade);
        const QString seg = QString::fromUtf16(c.segmentacao);
        SCOPED_TRACE(QString(mod + u'/' + seg).toStdString());
        modalidade(mod, seg);
        // A new generator for each pass, created after the update, so nothing of the previous
        // modality is carried over.
        TDIOPSGerarXMLCadastral xml(m_pasta.path(), kSenha);
        const QStringList leaves = gerar(xml);
        const QString elemento = TDIOPSGerarXMLCadastral::ElementoModalidade(mod, seg) + u'/';
        const QStringList secao = WithPrefix(leaves, elemento);
        // Has to stop the test: with an empty section the checks that expect an absence would pass
        // without having looked at anything.
        ASSERT_FALSE(secao.isEmpty()) << leaves.join(u'\n').toStdString();
        // Comparing contains() with the flag tests presence and absence alike, so a part written
        // where it doesn't belong fails just as a missing one does.
        EXPECT_EQ(secao.contains(u"ans:enquadramento/ans:segmentacao="_s + seg), c.segmentacaoEscrita);
        EXPECT_EQ(secao.contains(u"ans:enquadramento/ans:UF/ans:siglaUF=SP"_s), c.estados);
        EXPECT_EQ(secao.contains(u"ans:acionQuotistas/ans:totalmentePulverizado=S"_s), c.acionistas);
        // No controlled company or branch was planted, and the two elements are still expected, as
        // empty leaves, in each of the modalities.
        EXPECT_TRUE(secao.contains(u"ans:controlColigadas="_s));
        EXPECT_TRUE(secao.contains(u"ans:dependencias="_s));
        // The identification opens the document and the hash closes it, whatever lies between
        // them.
        EXPECT_EQ(leaves.first(), u"ans:identificador/ans:registroANS=123456"_s);
        EXPECT_TRUE(leaves.last().startsWith(u"ans:epilogo/ans:hash="_s));
    }
}

// A build that can't go on returns false, leaves exactly one alert and writes no identification.
TEST_F(RegistrationXml, WhatStopsTheBuildIsAnAlert)
{
    // The first case has neither modality nor segmentation and yet expects just the modality
    // alert, so that check comes first and ends the build. The two blanks before "não são" belong
    // to the message. The last case has no text here because its message is taken from the library
    // in the loop.
    const struct {
        const char *name;
        const char16_t *modalidade;
        const char16_t *segmentacao;
        bool semNamespace;
        QString alerta;
    } cases[] = {
        // clang-format off
        {"no modality", u"", u"", false,
         u"Não foi informada a Modalidade. Ou a Modalidade \"\" e a Segmentação \"\"  não são Compatíveis."_s},
        {"incompatible", u"AUTOG", u"MEDHO", false,
         u"Não foi informada a Modalidade. Ou a Modalidade \"AUTOG\" e a Segmentação \"MEDHO\"  não são Compatíveis."_s},
        {"no segmentation", u"MEGRP", u"  ", false, u"Não foi informada a Segmentação"_s},
        {"no namespace setting", u"MEGRP", u"MEDHO", true, QString()},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        modalidade(QString::fromUtf16(c.modalidade), QString::fromUtf16(c.segmentacao));
        // The variable isn't set again inside the loop, so the case that removes it has to stay
        // last; a case added after it would run without a namespace too.
        if (c.semNamespace)
            qunsetenv(env().constData());
        TDIOPSGerarXMLCadastral xml(m_pasta.path(), kSenha);
        EXPECT_FALSE(xml.GerarXML());
        EXPECT_TRUE(xml.HasError());
        // Stops the test if there is no alert, since the next line reads the first one.
        ASSERT_EQ(xml.GetAlertList().Count(), 1);
        EXPECT_EQ(xml.GetAlertList().At(0).Text, c.semNamespace ? TFOLTRAXMLLib::NamespaceDIOPSAusente() : c.alerta);
        EXPECT_FALSE(xml.GetConteudoStr().contains(u"ans:identificador"_s));
    }
    // The message has to name the setting, so that whoever reads the alert knows what to fill in.
    EXPECT_TRUE(TFOLTRAXMLLib::NamespaceDIOPSAusente().contains(u"DIOPSNamespace"_s));
}

TEST_F(RegistrationXml, WholeStateOrItsMunicipalities)
{
    // The states are inserted as RR, AC, SP and the two of SP with the higher code first, so the
    // ascending order expected below can't come from the order of insertion.
    m_db.exec({u"insert into operadora_municipio (id_operadora, id_trimestre, id_uf, id_municipio) "
               u"select '123456', '202401', id_uf, id_municipio from tb_municipio where id_uf = 'RR'"_s,
               // Acre without its first municipality, and a municipality of Amazonas filed under Acre.
               u"insert into operadora_municipio (id_operadora, id_trimestre, id_uf, id_municipio) "
               u"select '123456', '202401', id_uf, id_municipio from tb_municipio where id_uf = 'AC' "
               u"and id_municipio > (select min(id_municipio) from tb_municipio where id_uf = 'AC')"_s,
               u"insert into operadora_municipio values ('123456', '202401', 'AC', 130002)"_s,
               u"insert into operadora_municipio values ('123456', '202401', 'SP', 355030)"_s,
               u"insert into operadora_municipio values ('123456', '202401', 'SP', 350010)"_s});
    ASSERT_EQ(m_db.count(u"select count(*) from tb_municipio where id_uf = 'AC'"_s),
              m_db.count(u"select count(*) from operadora_municipio where id_uf = 'AC'"_s));
    TDIOPSGerarXMLCadastral xml(m_pasta.path(), kSenha);
    const QStringList estados = WithPrefix(gerar(xml), u"ans:medicinaGrupo/ans:enquadramento/"_s);

    QStringList esperado = {u"ans:segmentacao=MEDHO"_s, u"ans:UF/ans:siglaUF=AC"_s};
    // The codes of Acre are read back from the table and not typed in, so the expectation follows
    // the template. 130002 is among them, because a municipality is listed under the state its row
    // names.
    TKVQueryPtr ac = KVData::CreateQuery(
        u"select id_municipio from operadora_municipio where id_uf = 'AC' order by id_municipio"_s,
        true,
        u"listar os municípios da UF"_s);
    for (; !ac->Eof(); ac->Next())
        esperado << u"ans:UF/ans:listaMunicipios/ans:municipioIBGE="_s + ac->FieldValue(0).toString();
    // RR collapses into the single mark S, while SP lists its two codes in ascending order, 350010
    // before 355030.
    esperado << u"ans:UF/ans:siglaUF=RR"_s << u"ans:UF/ans:todosMunicipios=S"_s << u"ans:UF/ans:siglaUF=SP"_s
             << u"ans:UF/ans:listaMunicipios/ans:municipioIBGE=350010"_s
             << u"ans:UF/ans:listaMunicipios/ans:municipioIBGE=355030"_s;
    EXPECT_EQ(lista(estados), lista(esperado));
    // The leaves can't show where one ans:UF ends and the next begins: two states inside a single
    // element would give the same list. The raw text proves that the element is closed and opened
    // again.
    EXPECT_TRUE(xml.GetConteudoStr().contains(u"<ans:UF><ans:siglaUF>RR</ans:siglaUF><ans:todosMunicipios>S"
                                              u"</ans:todosMunicipios></ans:UF><ans:UF><ans:siglaUF>SP"_s));
}

// Covers the split of shareholders into persons and companies, the one-letter codes of controlled
// companies and the two ways of writing a quantity.
TEST_F(RegistrationXml, ShareholdersAndControlledCompanies)
{
    // clang-format off
    linha(u"acionista_total"_s, {{u"pulverizado"_s, u"Não"_s}, {u"quotas_total"_s, 1500}});
    linha(u"acionista"_s, {{u"cpf_cnpj"_s, u"11222333000181"_s},
                           {u"tipo_pessoa"_s, u"Jurídica"_s},
                           {u"nome"_s, u"EMPRESA ACIONISTA LTDA"_s},
                           {u"quantidade"_s, 1000}});
    linha(u"acionista"_s, {{u"cpf_cnpj"_s, u"52998224725"_s},
                           {u"tipo_pessoa"_s, u"Física"_s},
                           {u"nome"_s, u"JOSÉ DA SILVA"_s},
                           {u"quantidade"_s, 500}});
    // A type that is neither Física nor Jurídica has no element of its own, so this row is
    // expected as an empty ans:acionistaQuotista, without its name or document.
    linha(u"acionista"_s, {{u"cpf_cnpj"_s, u"00000000191"_s},
                           {u"tipo_pessoa"_s, u"Outra"_s},
                           {u"nome"_s, u"SEM TIPO"_s},
                           {u"quantidade"_s, 0}});
    linha(u"controlada"_s, {{u"cpf_cnpj"_s, u"33444555000172"_s},
                            {u"nome"_s, u"CONTROLADA S.A."_s},
                            {u"tipo_vinculo"_s, u"Controlada"_s},
                            {u"classificacao"_s, u"Sociedade"_s},
                            {u"quantidade_acoes"_s, 1500},
                            {u"total_acoes"_s, 3000}});
    // clang-format on
    TDIOPSGerarXMLCadastral xml(m_pasta.path(), kSenha);
    const QStringList secao = WithPrefix(gerar(xml), u"ans:medicinaGrupo/"_s);
    const QStringList acionistas = WithPrefix(secao, u"ans:acionQuotistas/"_s);
    // The first two leaves belong to the section as a whole and are checked apart. The rest are
    // sorted, so the test doesn't depend on the order of the shareholders. The empty leaf ends up
    // last because "/" sorts before "=".
    QStringList ordenados = acionistas.mid(2);
    ordenados.sort();
    // Shareholder quantities are written with a decimal, 1500 as 1500.0.
    EXPECT_EQ(lista(acionistas.mid(0, 2)), lista({u"ans:totalmentePulverizado=N"_s, u"ans:totalAcoesQuotas=1500.0"_s}));
    EXPECT_EQ(lista(ordenados),
              lista({
                  u"ans:acionistaQuotista/ans:acionistaPF/ans:CPF=52998224725"_s,
                  u"ans:acionistaQuotista/ans:acionistaPF/ans:nome=JOSÉ DA SILVA"_s,
                  u"ans:acionistaQuotista/ans:acionistaPF/ans:qtdAcoesQuotas=500.0"_s,
                  u"ans:acionistaQuotista/ans:acionistaPJ/ans:CNPJ=11222333000181"_s,
                  u"ans:acionistaQuotista/ans:acionistaPJ/ans:qtdAcoesQuotas=1000.0"_s,
                  u"ans:acionistaQuotista/ans:acionistaPJ/ans:razaoSocial=EMPRESA ACIONISTA LTDA"_s,
                  u"ans:acionistaQuotista="_s,
              }));
    // Quantities of controlled companies are whole numbers, 1500 and not 1500.0, unlike those of
    // the shareholders. Controlada and Sociedade shrink to C and S.
    EXPECT_EQ(lista(WithPrefix(secao, u"ans:controlColigadas/ans:empresa/"_s)),
              lista({u"ans:CNPJ=33444555000172"_s,
                     u"ans:razaoSocial=CONTROLADA S.A."_s,
                     u"ans:tipoVinculo=C"_s,
                     u"ans:classificacaoEmpresa=S"_s,
                     u"ans:qtdeAcoesQuotas=1500"_s,
                     u"ans:totalAcoesQuotas=3000"_s}));
}

// Compares the complete branch section in document order. The two branches differ on purpose: one
// has phones and a blank e-mail, the other has an e-mail and lacks number, complement and phones.
TEST_F(RegistrationXml, BranchesWithTheirAddressesAndPhones)
{
    // An e-mail of blanks is dropped altogether, so no eMail leaf is expected for this branch. The
    // curly quotes and the en dash are there to be replaced by their plain forms, \"Nova\" in
    // straight quotes and a hyphen.
    linha(u"dependencia"_s,
          {{u"cpf_cnpj"_s, u"11222333000181"_s},
           {u"nome"_s, u"Filial São João"_s},
           {u"tipo"_s, u"Filial"_s},
           {u"email"_s, u"   "_s},
           {u"endereco"_s, u"Rua “Nova”"_s},
           {u"numero"_s, 100},
           {u"complemento_endereco"_s, u"Sala 2 – fundos"_s},
           {u"bairro"_s, u"Centro"_s},
           {u"id_municipio"_s, 355030},
           {u"cep"_s, u"01001000"_s}});
    // The blanks around the e-mail are expected to be trimmed. Number and complement are left out
    // of the row and come back as empty leaves, not as missing ones.
    linha(u"dependencia"_s,
          {{u"cpf_cnpj"_s, u"33444555000172"_s},
           {u"nome"_s, u"Agência Ótima"_s},
           {u"tipo"_s, u"Sucursal"_s},
           {u"email"_s, u" agencia@exemplo.test "_s},
           {u"endereco"_s, u"Av. Brasil"_s},
           {u"bairro"_s, u"Sé"_s},
           {u"id_municipio"_s, 120001},
           {u"cep"_s, u"69945000"_s}});
    int id = 0;
    // The fax is inserted first and expected last, after both telephones, so the phones are
    // grouped by kind and not by id.
    for (const auto &[tipo, numero] : QList<QPair<QString, QString>>{
             {u"F-Fax"_s, u"30000001"_s}, {u"T-Telefone"_s, u"30000002"_s}, {u"T-Telefone"_s, u"30000003"_s}})
        InsertRow(u"dependencia_telefone"_s,
                  {{u"dependencia_telefoneid"_s, ++id},
                   {u"id_operadora"_s, kOperadora},
                   {u"id_trimestre"_s, kTrimestre},
                   {u"cpf_cnpj"_s, u"11222333000181"_s},
                   {u"tipo"_s, tipo},
                   {u"ddi"_s, u"55"_s},
                   {u"ddd"_s, u"11"_s},
                   {u"numero"_s, numero},
                   {u"ramal"_s, QString()}});

    TDIOPSGerarXMLCadastral xml(m_pasta.path(), kSenha);
    const QStringList ramo = WithPrefix(gerar(xml), u"ans:medicinaGrupo/ans:dependencias/ans:empresaDependente/"_s);
    // The branch inserted second comes first, which fits an order by name. Names lose their
    // accents, Agência Ótima becoming Agencia Otima, but the district Sé keeps its own. No state
    // is planted: AC and SP follow from the municipality codes 120001 and 355030.
    const QStringList esperado = {
        u"ans:tipo=Sucursal"_s,
        u"ans:razaoSocial=Agencia Otima"_s,
        u"ans:CNPJ=33444555000172"_s,
        u"ans:enderecoDependente/ans:logradouro=Av. Brasil"_s,
        u"ans:enderecoDependente/ans:numLogradouro="_s,
        u"ans:enderecoDependente/ans:complemento="_s,
        u"ans:enderecoDependente/ans:bairro=Sé"_s,
        u"ans:enderecoDependente/ans:municipioIBGE=120001"_s,
        u"ans:enderecoDependente/ans:siglaUF=AC"_s,
        u"ans:enderecoDependente/ans:cep=69945000"_s,
        u"ans:eMail=agencia@exemplo.test"_s,
        u"ans:tipo=Filial"_s,
        u"ans:razaoSocial=Filial Sao Joao"_s,
        u"ans:CNPJ=11222333000181"_s,
        u"ans:enderecoDependente/ans:logradouro=Rua \"Nova\""_s,
        u"ans:enderecoDependente/ans:numLogradouro=100"_s,
        u"ans:enderecoDependente/ans:complemento=Sala 2 - fundos"_s,
        u"ans:enderecoDependente/ans:bairro=Centro"_s,
        u"ans:enderecoDependente/ans:municipioIBGE=355030"_s,
        u"ans:enderecoDependente/ans:siglaUF=SP"_s,
        u"ans:enderecoDependente/ans:cep=01001000"_s,
        u"ans:telefone/ans:codigoDDI=55"_s,
        u"ans:telefone/ans:codigoDDD=11"_s,
        u"ans:telefone/ans:numeroTel=30000002"_s,
        u"ans:telefone/ans:ramal="_s,
        u"ans:telefone/ans:codigoDDI=55"_s,
        u"ans:telefone/ans:codigoDDD=11"_s,
        u"ans:telefone/ans:numeroTel=30000003"_s,
        u"ans:telefone/ans:ramal="_s,
        u"ans:fax/ans:codigoDDI=55"_s,
        u"ans:fax/ans:codigoDDD=11"_s,
        u"ans:fax/ans:numeroTel=30000001"_s,
        u"ans:fax/ans:ramal="_s,
    };
    EXPECT_EQ(lista(ramo), lista(esperado));
}

// Ŝ exists neither in ISO-8859-1 nor in Windows-1252, and unlike ã or ç it isn't reduced to a
// plain letter. The build has to refuse it, not write a substitute.
TEST_F(RegistrationXml, CharacterTheFileCannotCarryStopsWithAnAlertNamingTheElement)
{
    linha(u"dependencia"_s,
          {{u"cpf_cnpj"_s, u"11222333000181"_s},
           {u"nome"_s, u"Filial Ŝul"_s},
           {u"tipo"_s, u"Filial"_s},
           {u"id_municipio"_s, 355030}});
    TDIOPSGerarXMLCadastral xml(m_pasta.path(), kSenha);
    // Called directly and not through gerar, which expects success.
    EXPECT_FALSE(xml.GerarXML());
    ASSERT_EQ(xml.GetAlertList().Count(), 1);
    // The alert's field is the element name without its ans: prefix.
    EXPECT_EQ(xml.GetAlertList().At(0).Field, u"razaoSocial"_s);
    EXPECT_TRUE(xml.GetAlertList().At(0).Text.contains(u"Filial Ŝul"_s)) << xml.GetAlertList().At(0).Text.toStdString();
    EXPECT_FALSE(xml.GetConteudoStr().contains(u"ans:identificador"_s));
}

// Looks at the text as bytes on disk and not just as leaves. The rows fill several sections with
// accents, quotes and markup characters, so that encoding or escaping gone wrong shows up in the
// parser or in the hash.
TEST_F(RegistrationXml, TextIsFramedInThreeLinesAndTheEpilogueHashHoldsForAnIndependentReader)
{
    // clang-format off
    linha(u"operadora_municipio"_s, {{u"id_uf"_s, u"SP"_s}, {u"id_municipio"_s, 355030}});
    linha(u"acionista_total"_s, {{u"pulverizado"_s, u"Sim"_s}, {u"quotas_total"_s, 1500}});
    linha(u"controlada"_s, {{u"cpf_cnpj"_s, u"33444555000172"_s},
                            {u"nome"_s, u"CONTROLADA AÇÃO"_s},
                            {u"tipo_vinculo"_s, u"Coligada"_s},
                            {u"classificacao"_s, u"Outra"_s},
                            {u"quantidade_acoes"_s, 1},
                            {u"total_acoes"_s, 2}});
    // The ampersand and the angle brackets in the complement have to be escaped, or the file would
    // no longer be well formed; the curly quotes go through the replacement of typographic
    // characters.
    linha(u"dependencia"_s, {{u"cpf_cnpj"_s, u"11222333000181"_s},
                             {u"nome"_s, u"Filial Conceição"_s},
                             {u"tipo"_s, u"Filial"_s},
                             {u"complemento_endereco"_s, u"‘B’ & <C>"_s},
                             {u"id_municipio"_s, 355030},
                             {u"cep"_s, u"01001000"_s}});
    // clang-format on
    TDIOPSGerarXMLCadastral xml(m_pasta.path(), kSenha);
    const QStringList leaves = gerar(xml);
    const QString texto = xml.GetConteudoStr();

    // Three lines, each closed by CRLF, split into four pieces, the last one empty. A missing
    // final line break would give three pieces, and a break inside the body more than four.
    const QStringList linhas = texto.split(u"\r\n"_s);
    ASSERT_EQ(linhas.size(), 4) << texto.toStdString();
    EXPECT_EQ(linhas[0], u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"_s);
    // QString::arg fills both places marked %1 with the single argument.
    EXPECT_EQ(linhas[1],
              u"<ans:diopsCadastral xmlns:ans=\"%1\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              u"xsi:schemaLocation=\"%1/ diopsComplexTypes.xsd\">"_s.arg(kNamespace));
    EXPECT_TRUE(linhas[2].startsWith(u"<ans:identificador><ans:registroANS>123456</ans:registroANS>"_s));
    EXPECT_TRUE(linhas[2].endsWith(u"</ans:epilogo></ans:diopsCadastral>"_s));
    EXPECT_EQ(linhas[3], QString());
    // One opening and one closing tag: the root element occurs once.
    EXPECT_EQ(texto.count(u"ans:diopsCadastral"_s), 2);

    const QStringList ident = WithPrefix(leaves, u"ans:identificador/"_s);
    // The order of the leaves counts here. The version comes from the library, so a new release
    // doesn't break the test, and the password appears just as an MD5 of its Windows-1252 bytes.
    EXPECT_EQ(lista(ident),
              lista({u"ans:registroANS=123456"_s,
                     u"ans:razaoSocial=OPERADORA DE TESTE S.A."_s,
                     u"ans:CNPJ=11444777000161"_s,
                     u"ans:periodo=2024-05-02"_s,
                     u"ans:transacao=ENVIO_DIOPS_CADASTRAL"_s,
                     u"ans:hashPwd="_s + Md5Cp1252(kSenha),
                     u"ans:apTrans="_s + TFOLTRAXMLLib::GetVersaoAplicativo()}));

    const QString file = m_pasta.file(u"cadastral.XML"_s);
    // Writes the file with the generator's own writer, so xmllint and the hash helper read what
    // would really be filed, encoding included.
    TXMLGenerator::GravarArquivo(file, texto);
    const TToolResult lint = XmlLint(file);
    EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
    // The two values returned for the file have to agree with each other, and the second also with
    // the last leaf of the text in memory. That ties the saved bytes to the document that was
    // built.
    const QStringList hashes = EpilogueHash(file);
    ASSERT_EQ(hashes.size(), 2);
    EXPECT_TRUE(QRegularExpression(u"^[0-9a-f]{32}$"_s).match(hashes[0]).hasMatch()) << hashes[0].toStdString();
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_EQ(u"ans:epilogo/ans:hash="_s + hashes[1], leaves.last());

    // A second build of the same data is the same document, not one appended to the first.
    EXPECT_TRUE(xml.GerarXML());
    // The date set earlier in gerar has to hold for this second call as well, since another
    // ans:periodo would change both the text and the hash.
    EXPECT_EQ(xml.GetConteudoStr(), texto);
}

// The name consists of the folder, the operator code, the word CADASTRAL and the moment down to
// the second. The clock is read before and after the build, and the stamp has to lie between the
// two readings.
TEST_F(RegistrationXml, FileNameCarriesOperatorDateAndTime)
{
    TDIOPSGerarXMLCadastral xml(m_pasta.path(), kSenha);
    // A second of margin on either side absorbs a build that crosses a second boundary.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    gerar(xml);
    const QDateTime depois = QDateTime::currentDateTime().addSecs(1);
    const QString nome = xml.ObterNomeArquivoXML();
    const QRegularExpressionMatch m =
        QRegularExpression(u"^(.*)/X123456_CADASTRAL_(\\d{4}-\\d{2}-\\d{2}_\\d{6})\\.XML$"_s).match(nome);
    ASSERT_TRUE(m.hasMatch()) << nome.toStdString();
    EXPECT_EQ(m.captured(1), m_pasta.path());
    const QDateTime quando = QDateTime::fromString(m.captured(2), u"yyyy-MM-dd_HHmmss"_s);
    // The stamp has no milliseconds, so the lower bound is cut to the whole second too: from
    // 10:00:04.700 it becomes 10:00:04.000, and a stamp of 100004 still counts.
    EXPECT_TRUE(quando >= antes.addMSecs(-antes.time().msec()) && quando <= depois) << nome.toStdString();
}

// The send window writes the file under the writer's name: a second filing of the same
// second must not get the first one's name.
TEST_F(RegistrationXml, TwoFilingsOfTheSameSecondGetTwoNames)
{
    TDIOPSGerarXMLCadastral xml(m_pasta.path(), kSenha);
    gerar(xml);
    // Kept as a copy, because the build that follows may change the name the generator gives.
    const QString primeiro = xml.ObterNomeArquivoXML();
    // The file has to exist on disk: that is what makes the first name taken when the second build
    // looks for one.
    TXMLGenerator::GravarArquivo(primeiro, xml.GetConteudoStr());
    gerar(xml);
    EXPECT_NE(xml.ObterNomeArquivoXML(), primeiro);
    EXPECT_FALSE(QFileInfo::exists(xml.ObterNomeArquivoXML()));
}

} // namespace diops_gerar_xml_cadastral_test
