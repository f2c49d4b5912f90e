/*
 * Reads registration XML through TZQLeDIOPSCadastral and checks what each section leaves in the
 * reader's lists. A reader is opened on one file and then asked for sections, and the return value
 * tells whether the section was taken. Most tests use stored fixtures, or a copy with one piece of
 * text replaced, and need no database. The two on the RegistrationReader fixture do: one expands a
 * whole state from the municipality table, and the other saves a registration with the writer and
 * reads it back. Results stay in the reader, so references into its lists must not outlive it.
 */
#include "xml/reading/zq_le_diops_cadastral.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_query.h"
#include "framework/net/kv_net_settings.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_support.h"
#include "tests/support/test_xml_tools.h"
#include "xml/registration/diops_gerar_xml_cadastral.h"
#include "xml/writer/foltra_xml_lib.h"
#include "xml/writer/u_util_xml.h"

#include <gtest/gtest.h>

namespace zq_le_diops_cadastral_test {

using namespace diops::test;

using namespace Qt::StringLiterals;
using namespace ZQLeDIOPSCadastral;

namespace {

// The fixture's text with one change, as a file of its own.
QString variante(const diops::test::TempFolder &dir, const char *fixture, const QByteArray &de, const QByteArray &para)
{
    // Requiring the searched text first makes a changed fixture fail here, rather than letting the
    // test run on an unaltered copy. The replacement acts on each occurrence, and the file name is
    // fixed, so a second call with the same folder overwrites the first file.
    QByteArray bytes = ReadExistingFile(FiledXml(QString::fromLatin1(fixture)));
    EXPECT_TRUE(bytes.contains(de)) << de.constData();
    bytes.replace(de, para);
    return WriteFile(dir.file(u"variante.xml"_s), bytes);
}

// The framework builds this anew for each test, so rows and files left by one test are not seen by
// the next.
class RegistrationReader : public ::testing::Test {
protected:
    TestDatabase m_db{TDatabaseContent::Template};
    diops::test::TempFolder m_dir;
};

} // namespace

TEST(TZQLeDIOPSCadastralSemBanco, TodaysLayoutWithoutOlderSections)
{
    diops::test::TempFolder dir;
    // Without the whole-state element, nothing reads the database.
    const QString f = variante(
        dir,
        "cadastral_atual.xml",
        "<ans:UF><ans:siglaUF>rr</ans:siglaUF><ans:todosMunicipios> s </ans:todosMunicipios></ans:UF>",
        "");
    TZQLeDIOPSCadastral r;
    r.AbrirArquivo(f);
    EXPECT_EQ(r.GetPrefixo(), u"ans:"_s);
    EXPECT_TRUE(r.IsValidXMLCadastral());
    // LerIdentificador is not called in this test: the identification is already filled in once
    // the validity check has passed.
    EXPECT_EQ(r.Identificador.RegistroANS, u"123456"_s);
    EXPECT_EQ(r.LerModalidade(), u"MEGRP"_s);
    EXPECT_TRUE(r.LerOperadora());
    EXPECT_EQ(r.ListOperadora.RazaoSocial, u"OPERADORA DE TESTE S.A."_s);
    // Read through the pointer without a null check: the address object exists even when the file
    // has no address, and its fields are then empty.
    EXPECT_TRUE(r.ListOperadora.Endereco->Logradouro.isEmpty());
    EXPECT_TRUE(r.ListOperadora.Telefone.empty());
    EXPECT_EQ(r.ListOperadora.Enquadramento->Segmentacao, u"MEDHO"_s);
    // With the whole-state element taken out, just the state that lists its municipalities one by
    // one is left.
    ASSERT_EQ(r.ListOperadora.Enquadramento->ListMunicipios.size(), 1u);
    EXPECT_EQ(r.ListOperadora.Enquadramento->ListMunicipios[0]->SiglaUF, u"SP"_s);
    EXPECT_EQ(r.ListOperadora.Enquadramento->ListMunicipios[0]->ListMunicipio,
              QStringList({u"355030"_s, u"350010"_s, u"350020"_s}));
    // Success does not imply content here: this reading returns true with an empty list, while the
    // readings of the responsible persons and of the representative return false when they find
    // nothing.
    EXPECT_TRUE(r.LerAdministradores());
    EXPECT_TRUE(r.ListAdministradores.Administrador.empty());
    EXPECT_FALSE(r.LerResponsavel());
    EXPECT_FALSE(r.LerRepresentante());
    // Even after a false result this object exists, so the return value, and not the pointer,
    // tells whether a representative was read.
    EXPECT_NE(r.ListRepresentante.RepresentanteANS, nullptr);

    EXPECT_TRUE(r.LerAcionista());
    EXPECT_EQ(r.ListAcionista->TotalmentePulverizado, u"N"_s);
    EXPECT_DOUBLE_EQ(r.ListAcionista->TotalAcoesQuotas, 1500);
    ASSERT_EQ(r.ListAcionista->PessoaFisica.size(), 1u);
    EXPECT_EQ(r.ListAcionista->PessoaFisica[0]->Nome, u"JOSÉ DA SILVA"_s);
    // Share counts of a shareholder may have a fraction, which is why they are compared as
    // doubles.
    EXPECT_DOUBLE_EQ(r.ListAcionista->PessoaFisica[0]->QtdAcoesQuotas, 500.5);
    ASSERT_EQ(r.ListAcionista->PessoaJuridica.size(), 1u);
    EXPECT_EQ(r.ListAcionista->PessoaJuridica[0]->CNPJ, u"11222333000181"_s);

    EXPECT_TRUE(r.LerControlada());
    ASSERT_EQ(r.ListControlada.size(), 1u);
    // Larger than a 32-bit integer can hold, so this total has to stay 64 bits wide from the text
    // to the field.
    EXPECT_EQ(r.ListControlada[0]->TotalAcoesQuotas, 9000000000LL);
    EXPECT_EQ(r.ListControlada[0]->TipoVinculo, u"C"_s);

    EXPECT_TRUE(r.LerDependente());
    ASSERT_EQ(r.ListDependete.size(), 1u);
    const TDependente &d = *r.ListDependete[0];
    EXPECT_EQ(d.Tipo, u"Filial"_s);
    EXPECT_EQ(d.EnderecoDependente->Bairro, u"Sé"_s);
    EXPECT_EQ(d.EnderecoDependente->CEP, u"01001000"_s);
    // Telephone and fax end up as two entries of one list, told apart by Tipo, with the telephone
    // first.
    ASSERT_EQ(d.Telefone.size(), 2u);
    EXPECT_EQ(d.Telefone[0]->Tipo, u"T-Telefone"_s);
    EXPECT_EQ(d.Telefone[1]->Tipo, u"F-Fax"_s);
    EXPECT_EQ(d.Telefone[1]->NumeroTel, u"30000001"_s);
}

TEST(TZQLeDIOPSCadastralSemBanco, OlderLayoutSections)
{
    // The older layout fills sections that the other fixture lacks, such as addresses, telephones,
    // responsible persons and the representative, and lacks the controlled companies, dependents
    // and shareholders found there.
    TZQLeDIOPSCadastral r;
    r.AbrirArquivo(FiledXml(u"cadastral_antigo.xml"_s));
    r.LerIdentificador();
    // "seguradora" comes before "administradora" in the order of the modalities.
    EXPECT_EQ(r.LerModalidade(), u"SGSAU"_s);
    EXPECT_TRUE(r.LerOperadora());
    // The outer blanks belong to the expected value: text fields are stored as written, without
    // trimming.
    EXPECT_EQ(r.ListOperadora.NomeFantasia, u" Antiga "_s);
    EXPECT_EQ(r.ListOperadora.EMail, u"contato@exemplo.test"_s);
    EXPECT_EQ(r.ListOperadora.Endereco->MunicipioIBGE, u"330455"_s);
    EXPECT_EQ(r.ListOperadora.EnderecoCorresp->Logradouro, u"Caixa Postal 10"_s);
    ASSERT_EQ(r.ListOperadora.Telefone.size(), 2u);
    EXPECT_EQ(r.ListOperadora.Telefone[0]->Tipo, u"T-Telefone"_s);
    EXPECT_EQ(r.ListOperadora.Telefone[1]->Tipo, u"F-Fax"_s);
    EXPECT_EQ(r.ListOperadora.Enquadramento->Segmentacao, u"SEGUR"_s);

    EXPECT_TRUE(r.LerAdministradores());
    ASSERT_EQ(r.ListAdministradores.Administrador.size(), 1u);
    const TAdministrador &a = *r.ListAdministradores.Administrador[0];
    EXPECT_EQ(a.CargoFuncao, 0);
    EXPECT_EQ(a.DataFimMandato, KVDate::EncodeDate(2013, 12, 31));
    ASSERT_EQ(r.ListAdministradores.RespTecnico.size(), 1u);
    EXPECT_EQ(r.ListAdministradores.RespTecnico[0]->TipoConsRegional, u"CRM"_s);

    EXPECT_TRUE(r.LerResponsavel());
    // The order is accounting, actuarial, audit. The first is identified by a CPF and the second
    // by a CNPJ, so IdentifResp has to carry either kind.
    ASSERT_EQ(r.ListResponsavel.size(), 3u);
    EXPECT_EQ(r.ListResponsavel[0]->Tipo, TTipoResponsavel::Contabilidade);
    EXPECT_EQ(r.ListResponsavel[0]->IdentifResp->CPF, u"11144477735"_s);
    EXPECT_EQ(r.ListResponsavel[1]->Tipo, TTipoResponsavel::Atuaria);
    EXPECT_EQ(r.ListResponsavel[1]->IdentifResp->CNPJ, u"11222333000181"_s);
    EXPECT_EQ(r.ListResponsavel[2]->Tipo, TTipoResponsavel::Auditoria);
    EXPECT_EQ(r.ListResponsavel[2]->NumRegistro, u"CVM3"_s);

    EXPECT_TRUE(r.LerRepresentante());
    // The two representative objects exclude each other in this layout: RepresentanteRN117 is set
    // and RepresentanteANS is null, so code using either must check it first.
    EXPECT_EQ(r.ListRepresentante.RepresentanteANS, nullptr);
    ASSERT_NE(r.ListRepresentante.RepresentanteRN117, nullptr);
    const TRepresentanteRN117 &rep = *r.ListRepresentante.RepresentanteRN117;
    EXPECT_EQ(rep.EnderecoRepresentante->Logradouro, u"Rua A"_s);
    ASSERT_EQ(rep.Telefone.size(), 2u);
    EXPECT_EQ(rep.Telefone[1]->Tipo, u"F-Fax"_s);
    // A leap day that exists because 2000 is divisible by 400; a rule that stopped at "divisible
    // by 100" would refuse it.
    EXPECT_EQ(rep.DataExpedicao, KVDate::EncodeDate(2000, 2, 29));
    EXPECT_EQ(rep.Cargo, 3);

    // Absent sections give false and raise no error, so a caller can ask for them whatever the
    // layout.
    EXPECT_FALSE(r.LerControlada());
    EXPECT_FALSE(r.LerDependente());
    EXPECT_FALSE(r.LerAcionista());
}

TEST(TZQLeDIOPSCadastralSemBanco, ResponsiblePersonsAreTakenByPosition)
{
    diops::test::TempFolder dir;
    // Swaps the accountant for a second actuary, placed first. The name alone would make it valid,
    // so this tells reading by position from reading by name.
    const QString f = variante(
        dir,
        "cadastral_antigo.xml",
        "<ans:respContabilidade><ans:identifResp><ans:CPF>11144477735</ans:CPF></ans:identifResp>"
        "<ans:nome>CONTADOR</ans:nome><ans:numRegistro>CRC1</ans:numRegistro></ans:respContabilidade>",
        "<ans:respAtuaria><ans:nome>FORA DO LUGAR</ans:nome></ans:respAtuaria>");
    TZQLeDIOPSCadastral r;
    r.AbrirArquivo(f);
    EXPECT_TRUE(r.LerResponsavel());
    // The first position holds no accountant: nothing for it; the fourth child is ignored.
    ASSERT_EQ(r.ListResponsavel.size(), 2u);
    // The name shows which actuary was taken: the one in second position, not the misplaced "FORA
    // DO LUGAR".
    EXPECT_EQ(r.ListResponsavel[0]->Nome, u"ATUARIA LTDA"_s);
    EXPECT_EQ(r.ListResponsavel[0]->Tipo, TTipoResponsavel::Atuaria);
    EXPECT_EQ(r.ListResponsavel[1]->Tipo, TTipoResponsavel::Auditoria);
}

TEST(TZQLeDIOPSCadastralSemBanco, ErrorsOfOpeningIdentificationAndConversion)
{
    diops::test::TempFolder dir;
    const QString falta = dir.file(u"nao_existe.xml"_s);
    // The message is compared just up to the path and the blank line after it, since the detail
    // that follows is not fixed here.
    const QString abrir = ErrorMessage([&] { TZQLeDIOPSCadastral().AbrirArquivo(falta); });
    EXPECT_TRUE(abrir.startsWith(u"Erro. Não foi possível abrir o arquivo do caminho especificado.\r\n\r\n"_s + falta +
                                 u"\r\n\r\n"_s))
        << abrir.toStdString();
    EXPECT_TRUE(ErrorMessage([] {
                    TZQLeDIOPSCadastral().AbrirArquivo(FiledXml(u"entidade_externa.xml"_s));
                }).contains(u"DOCTYPE"_s));
    // Asking for a section before AbrirArquivo is an error with its own message, not an empty
    // result.
    EXPECT_EQ(ErrorMessage([] { TZQLeDIOPSCadastral().LerModalidade(); }), u"Erro. O arquivo não está aberto"_s);

    // Two wrong kinds of file give two messages. This one has an identificador, so it is
    // recognised as not being a registration and is named in the message; the 2016 one has no such
    // element, and the missing tag is reported instead.
    const QString financeiro = FiledXml(u"financeiro_ate2015_ans.xml"_s);
    EXPECT_EQ(ErrorMessage([&] {
                  TZQLeDIOPSCadastral r;
                  r.AbrirArquivo(financeiro);
                  r.LerIdentificador();
              }),
              u"O arquivo "_s + financeiro + u" não é um arquivo XML Cadastral do DIOPS"_s);
    EXPECT_EQ(ErrorMessage([] {
                  TZQLeDIOPSCadastral r;
                  r.AbrirArquivo(FiledXml(u"financeiro_2016_sem_prefixo.xml"_s));
                  r.LerIdentificador();
              }),
              u"Ocorreu um erro ao localizar a TAG identificador"_s);

    // Removes the date but leaves the element, because an empty date is not the same as an absent
    // one: the registration reading must raise an error instead of leaving the field unset.
    const QString dataVazia = variante(
        dir, "cadastral_antigo.xml", "<ans:dataIniMandato>2011-01-01", "<ans:dataIniMandato>");
    EXPECT_FALSE(ErrorMessage([&] {
                     TZQLeDIOPSCadastral r;
                     r.AbrirArquivo(dataVazia);
                     r.LerAdministradores();
                 }).isEmpty());
}

TEST(TZQLeDIOPSCadastralSemBanco, FileWithoutPrefix)
{
    diops::test::TempFolder dir;
    QByteArray bytes = ReadExistingFile(FiledXml(u"cadastral_antigo.xml"_s));
    // The first replacement strips the prefix from the tags, and the second renames the
    // declarations, so that xmlns:ans becomes xmlns:xans. The elements are then left with plain
    // names, and GetPrefixo must answer with an empty string.
    bytes.replace("ans:", "").replace(" xmlns:", " xmlns:x");
    TZQLeDIOPSCadastral r;
    r.AbrirArquivo(WriteFile(dir.file(u"sem_prefixo.xml"_s), bytes));
    EXPECT_EQ(r.GetPrefixo(), QString());
    r.LerIdentificador();
    EXPECT_EQ(r.Identificador.RegistroANS, u"654321"_s);
    EXPECT_TRUE(r.LerResponsavel());
    EXPECT_EQ(r.ListResponsavel.size(), 3u);
}

TEST_F(RegistrationReader, WholeStateTakesEveryMunicipalityOfTheTable)
{
    TZQLeDIOPSCadastral r;
    r.AbrirArquivo(FiledXml(u"cadastral_atual.xml"_s));
    // Stops here on failure, because the next line follows pointers that this reading fills.
    ASSERT_TRUE(r.LerOperadora());
    const auto &estados = r.ListOperadora.Enquadramento->ListMunicipios;
    ASSERT_EQ(estados.size(), 2u);
    QStringList esperado;
    // The expected list comes from the same table the reader uses, so the test does not depend on
    // how many municipalities the template database has. The lists are compared in order as well
    // as in content.
    TKVQueryPtr q = KVData::CreateQuery(
        u"select id_municipio from tb_municipio where id_uf = 'RR'"_s, true, u"listar os municípios da UF"_s);
    for (; !q->Eof(); q->Next())
        esperado << q->FieldValue(0).toString();
    // Without this, a table with no rows for the state would make two empty lists compare equal
    // and prove nothing.
    ASSERT_FALSE(esperado.isEmpty());
    // The abbreviation keeps the lower case of the file, yet its municipalities are those stored
    // under "RR", so the lookup has to cope with the case.
    EXPECT_EQ(estados[1]->SiglaUF, u"rr"_s);
    EXPECT_EQ(estados[1]->ListMunicipio, esperado);
}

TEST_F(RegistrationReader, WhatTheRegistrationWriterSavesReadsBack)
{
    const QString operadora = u"123456"_s, trimestre = u"202401"_s;
    const QByteArray env = KVNetSettings::EnvironmentName(TFOLTRAXMLLib::NamespaceDIOPSSetting).toLatin1();
    // The writer takes its namespace from this setting. An environment variable is shared by the
    // whole process, so it is removed again once the file has been written.
    qputenv(env.constData(), "http://diops.exemplo.test/padroes/diops/schemas");
    InsertOperadora(operadora, trimestre, u"MEGRP"_s, u"MEDHO"_s);
    // Gives the operator every municipality of RR but a single one of SP, so that both a complete
    // and a partial state go through the writer and back.
    m_db.exec({u"update operadora set nome = 'OPERAÇÃO SAÚDE S.A.', cpf_cnpj = '11444777000161'"_s,
               u"insert into operadora_municipio (id_operadora, id_trimestre, id_uf, id_municipio) "
               u"select '123456', '202401', id_uf, id_municipio from tb_municipio where id_uf = 'RR'"_s,
               u"insert into operadora_municipio values ('123456', '202401', 'SP', 355030)"_s});
    // Selects the operator and quarter whose rows were just inserted, and has to come before the
    // writer runs.
    SetCurrent(operadora, trimestre);
    const QVariantMap chaves = {{u"id_operadora"_s, operadora}, {u"id_trimestre"_s, trimestre}};
    // Adds the operator and quarter keys to each row, so the calls below list just what is
    // particular to their table. The map is taken by value, which leaves the caller's copy
    // unchanged.
    auto linha = [&](const QString &tabela, QVariantMap valores) {
        valores.insert(chaves);
        InsertRow(tabela, valores);
    };
    // clang-format off
    linha(u"acionista_total"_s, {{u"pulverizado"_s, u"Não"_s}, {u"quotas_total"_s, 1500}});
    // Holds 1500, the same as the total in the row above, so the shareholding adds up.
    linha(u"acionista"_s, {{u"cpf_cnpj"_s, u"52998224725"_s},
                           {u"tipo_pessoa"_s, u"Física"_s},
                           {u"nome"_s, u"JOSÉ DA CONCEIÇÃO"_s},
                           {u"quantidade"_s, 1500}});
    linha(u"controlada"_s, {{u"cpf_cnpj"_s, u"33444555000172"_s},
                            {u"nome"_s, u"CONTROLADA S.A."_s},
                            {u"tipo_vinculo"_s, u"Controlada"_s},
                            {u"classificacao"_s, u"Sociedade"_s},
                            {u"quantidade_acoes"_s, 1500},
                            {u"total_acoes"_s, 3000}});
    linha(u"dependencia"_s, {{u"cpf_cnpj"_s, u"11222333000181"_s},
                             {u"nome"_s, u"Filial São João"_s},
                             {u"tipo"_s, u"Filial"_s},
                             {u"endereco"_s, u"Praça da Sé"_s},
                             {u"numero"_s, 100},
                             {u"bairro"_s, u"Sé"_s},
                             {u"id_municipio"_s, 355030},
                             {u"cep"_s, u"01001000"_s}});
    // clang-format on

    TDIOPSGerarXMLCadastral xml(m_dir.path(), u"senha"_s);
    // This date comes back as the Periodo of the identification, written year first: 2024-05-02.
    xml.SetDataAlteracao(KVDate::EncodeDate(2024, 5, 2));
    ASSERT_TRUE(xml.GerarXML()) << xml.GetAlertList().ToStringMessage().toStdString();
    const QString arquivo = m_dir.file(u"cadastral.xml"_s);
    TXMLGenerator::GravarArquivo(arquivo, xml.GetConteudoStr());
    qunsetenv(env.constData());
    // The byte C9 is "É" in Latin-1, while UTF-8 would write that letter as C3 89. Finding it
    // shows that the file is saved in a single-byte encoding, so the accented names compared below
    // also test that the reader decodes it.
    ASSERT_TRUE(ReadExistingFile(arquivo).contains("\xc9"));

    TZQLeDIOPSCadastral r;
    r.AbrirArquivo(arquivo);
    ASSERT_TRUE(r.IsValidXMLCadastral());
    EXPECT_EQ(r.Identificador.RegistroANS, operadora);
    EXPECT_EQ(r.Identificador.RazaoSocial, u"OPERAÇÃO SAÚDE S.A."_s);
    EXPECT_EQ(r.Identificador.Periodo, u"2024-05-02"_s);
    EXPECT_EQ(r.LerModalidade(), u"MEGRP"_s);
    ASSERT_TRUE(r.LerOperadora());
    const auto &estados = r.ListOperadora.Enquadramento->ListMunicipios;
    EXPECT_EQ(r.ListOperadora.Enquadramento->Segmentacao, u"MEDHO"_s);
    ASSERT_EQ(estados.size(), 2u);
    EXPECT_EQ(estados[0]->SiglaUF, u"RR"_s);
    // RR must come back with as many municipalities as the table has, while SP keeps its single
    // one and is not widened to the whole state.
    EXPECT_EQ(estados[0]->ListMunicipio.size(),
              static_cast<qsizetype>(m_db.count(u"select count(*) from tb_municipio where id_uf = 'RR'"_s)));
    EXPECT_EQ(estados[1]->ListMunicipio, QStringList{u"355030"_s});
    ASSERT_TRUE(r.LerAcionista());
    // Stored as "Não" in the database and read back as the one-letter code used in the XML.
    EXPECT_EQ(r.ListAcionista->TotalmentePulverizado, u"N"_s);
    EXPECT_DOUBLE_EQ(r.ListAcionista->TotalAcoesQuotas, 1500);
    ASSERT_EQ(r.ListAcionista->PessoaFisica.size(), 1u);
    EXPECT_EQ(r.ListAcionista->PessoaFisica[0]->Nome, u"JOSÉ DA CONCEIÇÃO"_s);
    ASSERT_TRUE(r.LerControlada());
    // The held and total quantities differ, 1500 and 3000, so a mix-up of the two fields would
    // show.
    EXPECT_EQ(r.ListControlada[0]->QtdeAcoesQuotas, 1500);
    EXPECT_EQ(r.ListControlada[0]->TotalAcoesQuotas, 3000);
    ASSERT_TRUE(r.LerDependente());
    EXPECT_EQ(r.ListDependete[0]->EnderecoDependente->Logradouro, u"Praça da Sé"_s);
    // The inserted row has no state, just municipality 355030, so "SP" must have been derived from
    // the municipality on the way.
    EXPECT_EQ(r.ListDependete[0]->EnderecoDependente->SiglaUF, u"SP"_s);
}

} // namespace zq_le_diops_cadastral_test
