// The reports of the registration sections, on seeded rows of one quarter.
#include "reports/registration/rpt_acionista.h"
#include "reports/registration/rpt_administrador.h"
#include "reports/registration/rpt_cadastro_campos.h"
#include "reports/registration/rpt_controlada.h"
#include "reports/registration/rpt_dependencia.h"
#include "reports/registration/rpt_operadora.h"
#include "reports/registration/rpt_operadora_municipio.h"
#include "reports/registration/rpt_opsnops.h"
#include "reports/registration/rpt_representante.h"
#include "reports/registration/rpt_responsavel.h"
#include "tests/support/test_report_context.h"

namespace rpt_cadastro_test {

using namespace diops::test;
using namespace diops::test::report;

namespace {

// Checks the registration reports by inserting rows for one operator and comparing the printed
// field, row and text bands with literal strings. The fixture adds a few municipalities, one job
// title and one country that the inserted rows refer to, and some rows point to codes left out of
// those lists on purpose. Reports read the quarter that is current when they are built; tests that
// set none work on 202304. This function turns the UTF-8 literals, with their accents, into the
// strings that the database calls and the comparisons use.
QString S(const char *text) { return QString::fromUtf8(text); }

// Adds shared lookup rows to the report fixture, for the tests that print a code with its
// description.
class RegistrationReports : public ReportTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first, as db() is used right after it.
        ReportTest::SetUp();
        // Each statement updates the row if its code is already there, so a lookup list that holds
        // the code does not cause a key error. The doubled quote in D''Oeste is SQL escaping and
        // is stored as a single one.
        db().exec({
            S("update or insert into tb_municipio (id_municipio, id_uf, descricao) values (9900001, 'SP', 'São Paulo') "
              "matching (id_municipio)"),
            S("update or insert into tb_municipio (id_municipio, id_uf, descricao) values (9900002, 'MG', "
              "'São José do Vale do Rio Preto D''Oeste') matching (id_municipio)"),
            S("update or insert into tb_municipio (id_municipio, id_uf, descricao) values (9900003, 'AC', 'Rio "
              "Branco') "
              "matching (id_municipio)"),
            S("update or insert into tb_cargo (id_cargo, descricao) values (901, 'Diretor') matching (id_cargo)"),
            S("update or insert into tb_paises (id_pais, descricao) values (901, 'Brasil') matching (id_pais)"),
        });
    }
};

// The fields bands of a document ("Label: | value | Label: | value").
QStringList Campos(const TKVReportDocument &document) { return Bands(document, QStringLiteral("fields")); }

// A plain TEST without the fixture, since the masks only work on the text they are given and need
// no database.
TEST(RegistrationReportFields, DocumentsThroughTheirMasks)
{
    EXPECT_EQ(RptCadastro::CPF(S("12345678901")), S("123.456.789-01"));
    EXPECT_EQ(RptCadastro::CNPJ(S("12345678000195")), S("12.345.678/0001-95"));
}

TEST_F(RegistrationReports, OperatorPrintsItsMunicipalitiesAndPhoneLines)
{
    // The operator row is updated and not inserted, so it must already exist for 202304. The
    // correspondence municipality 9900099 is not among the codes added by the fixture.
    db().exec({
        S("update operadora set nome_fantasia = 'Saúde D''Oeste', id_municipio = 9900001, "
          "id_municipio_correspondencia = 9900099 where id_operadora = '123456' and id_trimestre = '202304'"),
        S("insert into operadora_telefone values (1, '123456', '202304', null, 'Fax', '55', '11', '87654321', null)"),
        S("insert into operadora_telefone values (2, '123456', '202304', null, 'Comercial', '55', '11', '12345678', "
          "'12')"),
    });
    TRptOperadora rpt;
    const TRptReport &report = *rpt.RelatorioImpresso();
    EXPECT_EQ(report.Text(S("varMunicipio")), S("9900001 - São Paulo"));
    // A municipality that is not in the list leaves the text empty.
    EXPECT_EQ(report.Text(S("varMunicipioCorresp")), QString());
    // Lines are ordered by the kind of phone and not by insertion, so Comercial precedes Fax. The
    // kind is padded to 15 characters, which keeps the numbers aligned, and a null extension
    // leaves nothing after the padding.
    EXPECT_EQ(report.Text(S("varTelefone")),
              S("Comercial      55     11     12345678     12\n"
                "Fax            55     11     87654321     \n"));
    const TKVReportDocument doc = rpt.Documento();
    const QStringList campos = Campos(doc);
    EXPECT_TRUE(campos.contains(S("Razão Social: | Operadora Saúde D'Oeste Ltda"))) << campos.join(u'\n').toStdString();
    EXPECT_TRUE(campos.contains(S("Nome Fantasia: | Saúde D'Oeste")));
    const TKVReportPages pages = Pages(doc);
    // The same text must also reach the laid-out pages, not just the report variable.
    EXPECT_NE(FindBox(pages, S("9900001 - São Paulo")), nullptr);
    // The phone block grows with its lines.
    EXPECT_TRUE(Bands(doc, S("text"))
                    .contains(S("Comercial      55     11     12345678     12\n"
                                "Fax            55     11     87654321     ")))
        << Bands(doc, S("text")).join(u'\n').toStdString();
}

TEST_F(RegistrationReports, OperatorWithoutPhonesOrRowKeepsTheTextsEmpty)
{
    TRptOperadora semTelefone;
    // No phones are inserted in this test, so the operator exists but its phone text is empty.
    EXPECT_EQ(semTelefone.RelatorioImpresso()->Text(S("varTelefone")), QString());
    // No operator row exists for this quarter. The setting is changed before the second report is
    // built, because that is when the new quarter has to be in force.
    SetCurrentQuarter(S("199904"));
    TRptOperadora semLinha;
    EXPECT_FALSE(semLinha.TemLinhas(S("qryMain")));
    // Without a main row no field band is printed at all, not even the labels.
    EXPECT_TRUE(Campos(semLinha.Documento()).isEmpty());
}

TEST_F(RegistrationReports, AdministratorsByNameWithForeignFlagAndMandate)
{
    // Alice is inserted second and has a job title code, 999, that the fixture does not add. Bruno
    // has a known title and no end of mandate.
    db().exec({
        S("insert into administrador values (1, '123456', '202304', '12345678901', 'Bruno D''Ávila', 'Ana', 901, "
          "'2023-01-02', null, 'Sim', 'CRM', '1234', 'S')"),
        S("insert into administrador values (2, '123456', '202304', '98765432100', 'Alice', 'Maria', 999, "
          "'2022-03-04', '2025-12-31', 'Não', null, null, 'N')"),
    });
    const QStringList campos = Campos(TRptAdministrador().Documento());
    // Two administrators with five field lines each. The assertion stops the test before the
    // indexes below could run past the list.
    ASSERT_EQ(campos.size(), 10) << campos.join(u'\n').toStdString();
    // Index 0 to 4 is Alice and 5 to 9 is Bruno, as the order is by name.
    EXPECT_EQ(campos[0], S("CPF: | 987.654.321-00 | Estrangeiro: | Não"));
    // A code without a description still prints, followed by the dash and nothing else.
    EXPECT_EQ(campos[2], S("Cargo: | 999 -  | Resp Técnico: | Não"));
    EXPECT_EQ(campos[4], S("Início Mandato: | 04/03/2022 | Final Mandato: | 31/12/2025"));
    // Dates are stored year first and printed day first: 2022-03-04 becomes 04/03/2022.
    EXPECT_EQ(campos[5], S("CPF: | 123.456.789-01 | Estrangeiro: | Sim"));
    EXPECT_EQ(campos[6], S("Nome: | Bruno D'Ávila | Nome Mãe: | Ana"));
    EXPECT_EQ(campos[7], S("Cargo: | 901 - Diretor | Resp Técnico: | Sim"));
    // No final date given: none printed.
    EXPECT_EQ(campos[9], S("Início Mandato: | 02/01/2023 | Final Mandato: | "));
}

TEST_F(RegistrationReports, ResponsibleDocumentMaskFollowsTheKindOfPerson)
{
    struct Caso {
        const char *tipoPessoa;
        const char *digitos;
        const char *impresso;
    };
    // "Jurídica" and its short form "J" take the CNPJ mask. "Física" and an empty kind take the
    // CPF one, so a missing kind is treated as a natural person.
    const Caso casos[] = {
        {"Jurídica", "12345678000195", "12.345.678/0001-95"},
        {"J", "11222333000181", "11.222.333/0001-81"},
        {"Física", "12345678901", "123.456.789-01"},
        {"", "98765432100", "987.654.321-00"},
    };
    int n = 0;
    // The counter makes the type and the name differ in each row (Tipo1 to Tipo4), so the four can
    // be stored for the same operator and quarter.
    for (const Caso &c : casos)
        db().exec({S("insert into responsavel values ('123456', '202304', '%1', 'Tipo%2', '%3', 'Nome %2', null)")
                       .arg(S(c.digitos), QString::number(++n), S(c.tipoPessoa))});
    const QStringList campos = Campos(TRptResponsavel().Documento());
    // The expected line is searched among all the bands, so this test does not depend on the order
    // in which the people print. For the empty kind the value between the bars is simply blank.
    for (const Caso &c : casos) {
        const QString esperado = S("Tipo Pessoa: | %1 | CPF/CNPJ: | %2").arg(S(c.tipoPessoa), S(c.impresso));
        EXPECT_TRUE(campos.contains(esperado)) << esperado.toStdString() << "\n" << campos.join(u'\n').toStdString();
    }
}

TEST_F(RegistrationReports, RepresentativeMunicipalityPrintsWhole)
{
    // The first row has a municipality, country and job title that can be found. The second has a
    // municipality code that the fixture does not add, and no country or title.
    db().exec({
        S("insert into representante (id_operadora, id_trimestre, cpf_cnpj, tipo_representante, nome, id_municipio, "
          "id_pais, id_cargo, data_expedicao_rg) values ('123456', '202304', '12345678901', 'R1', 'Zé', 9900002, 901, "
          "901, '2001-02-03')"),
        S("insert into representante (id_operadora, id_trimestre, cpf_cnpj, tipo_representante, nome, id_municipio) "
          "values ('123456', '202304', '98765432100', 'R2', 'Ana', 9900098)"),
    });
    const QStringList campos = Campos(TRptRepresentante().Documento());
    EXPECT_TRUE(campos.contains(S("CPF: | 987.654.321-00 | Nome: | Ana"))) << campos.join(u'\n').toStdString();
    // The unknown municipality keeps its code and the dash, with no name after it.
    EXPECT_TRUE(campos.contains(S("Bairro: |  | Município: | 9900098 - ")));
    // The long name, 37 characters with its apostrophe, must print without being cut.
    EXPECT_TRUE(campos.contains(S("Bairro: |  | Município: | 9900002 - São José do Vale do Rio Preto D'Oeste")));
    EXPECT_TRUE(campos.contains(S("País: | 901 - Brasil | Cargo: | 901 - Diretor")));
    // The issue date prints even when the document number is missing.
    EXPECT_TRUE(campos.contains(S("Número RG: |  | Data Expedição: | 03/02/2001")));
}

TEST_F(RegistrationReports, ShareholdersWithTheirTotalsOrNone)
{
    // The seeded figures agree with each other: 1500 + 1000 = 2500 shares used, 1234567 - 2500 =
    // 1232067 left, and 60.5 + 39.5 = 100 percent.
    db().exec({
        S("insert into acionista values ('123456', '202304', '12345678901', 'F', 'Beto', 1500, 60.5)"),
        S("insert into acionista values ('123456', '202304', '12345678000195', 'J', 'Acme S/A', 1000, 39.5)"),
        S("insert into acionista_total (id_operadora, id_trimestre, pulverizado, quotas_total, quotas_usadas, "
          "quotas_restante, percentual_usado) values ('123456', '202304', 'N', 1234567, 2500, 1232067, 100)"),
    });
    const TKVReportDocument doc = TRptAcionista().Documento();
    // The flag prints as it is stored, "N", and is not spelled out as "Não" the way other reports
    // do it.
    EXPECT_EQ(Campos(doc),
              (QStringList{S("Totalmente Pulverizado: | N | Total Ações/Quotas: | 1.234.567"),
                           S("Total em Porcentagem: | 100,00 | Ações/Quotas Restantes: | 1.232.067")}));
    EXPECT_EQ(Bands(doc, S("captions")), QStringList{S("CPF/CNPJ | Nome | Qtdade | Percentual")});
    // Acme comes before Beto although it was inserted later. The company's document gets the CNPJ
    // mask and the person's the CPF one.
    EXPECT_EQ(
        Bands(doc, S("row")),
        (QStringList{S("12.345.678/0001-95 | Acme S/A | 1.000 | 39,50"), S("123.456.789-01 | Beto | 1.500 | 60,50")}));
    // A name with an accented initial among its letter, not after the "Z".
    db().exec({S("insert into acionista values ('123456', '202304', '98765432100', 'F', 'Ávila', 10, 0)"),
               S("insert into acionista values ('123456', '202304', '11144477735', 'F', 'Zuleica', 10, 0)")});
    // Section 1 of a printed row is the name, as section 0 holds the document. The report is built
    // again so that it reads the two new rows.
    QStringList nomes;
    for (const QString &linha : Bands(TRptAcionista().Documento(), S("row")))
        nomes << linha.section(S(" | "), 1, 1);
    EXPECT_EQ(nomes, (QStringList{S("Acme S/A"), S("Ávila"), S("Beto"), S("Zuleica")}));

    // This quarter has neither shareholders nor a totals row.
    SetCurrentQuarter(S("201904"));
    TRptAcionista semTotal;
    for (const char *var : {"varPulverizado", "varAcoesQuotas", "varPorcentagem", "varAcoesQuotasRestantes"})
        EXPECT_EQ(semTotal.RelatorioImpresso()->Text(S(var)), QString()) << var;
    // The labels still print with blank values, unlike the operator report, which prints no field
    // band when its row is missing.
    EXPECT_EQ(Campos(semTotal.Documento()),
              (QStringList{S("Totalmente Pulverizado: |  | Total Ações/Quotas: | "),
                           S("Total em Porcentagem: |  | Ações/Quotas Restantes: | ")}));
}

TEST_F(RegistrationReports, ControlledCompanyPrintsCnpjAndShares)
{
    db().exec({S("insert into controlada values ('123456', '202304', '11222333000181', 'Filha D''Água', 'Direto', "
                 "'Coligada', 25000, 100000, 25)")});
    // Shares held print as a whole number, 25.000, while the total of shares prints with two
    // decimals, 100.000,00.
    EXPECT_EQ(Campos(TRptControlada().Documento()),
              (QStringList{S("CNPJ: | 11.222.333/0001-81 | Nome: | Filha D'Água"),
                           S("Tipo: | Direto | Classificação: | Coligada"),
                           S("Qtdade Ações: | 25.000 | Total Ações: | 100.000,00"),
                           S("Percentual: | 25,00")}));
}

TEST_F(RegistrationReports, BranchesWithAndWithoutPhones)
{
    // Filial B is inserted first and is the only one with phones. They belong to it through the
    // operator, the quarter and the CNPJ together.
    db().exec({
        S("insert into dependencia (id_operadora, id_trimestre, cpf_cnpj, nome, tipo, id_municipio) values "
          "('123456', '202304', '11222333000181', 'Filial B', 'Filial', 9900003)"),
        S("insert into dependencia (id_operadora, id_trimestre, cpf_cnpj, nome, tipo, id_municipio) values "
          "('123456', '202304', '12345678000195', 'Filial A', 'Filial', 9900001)"),
        S("insert into dependencia_telefone values (1, '123456', '202304', '11222333000181', 'Comercial', '55', '68', "
          "'32221111', '9')"),
        S("insert into dependencia_telefone values (2, '123456', '202304', '11222333000181', 'Celular', '55', '68', "
          "'99998888', null)"),
        // Another quarter's phone of the same branch is not printed.
        S("insert into dependencia_telefone values (3, '123456', '201904', '11222333000181', 'Antigo', '55', '68', "
          "'1', null)"),
    });
    const QStringList campos = Campos(TRptDependencia().Documento());
    // Two branches with five field lines each: 0 to 4 is Filial A, which sorts first, and 5 to 9
    // is Filial B.
    ASSERT_EQ(campos.size(), 10) << campos.join(u'\n').toStdString();
    EXPECT_EQ(campos[0], S("Tipo: | Filial | CNPJ: | 12.345.678/0001-95"));
    // Only the name of the municipality prints here, without the code that the operator report
    // puts before it.
    EXPECT_EQ(campos[3], S("Bairro: |  | Município: | São Paulo"));
    EXPECT_EQ(campos[4], S("CEP: |  | Telefones: | "));
    EXPECT_EQ(campos[8], S("Bairro: |  | Município: | Rio Branco"));
    // The phones share one value, split by a line break, and Celular comes before Comercial. There
    // is no break after the last one, and the phone of the other quarter is left out.
    EXPECT_EQ(campos[9],
              S("CEP: |  | Telefones: | Celular    55    68    99998888    \nComercial    55    68    32221111    9"));
}

TEST_F(RegistrationReports, MunicipalitiesOfActivityByState)
{
    // The row of 201904 must not print, since the report covers the current quarter only.
    db().exec({
        S("insert into operadora_municipio values ('123456', '202304', 'SP', 9900001)"),
        S("insert into operadora_municipio values ('123456', '202304', 'AC', 9900003)"),
        S("insert into operadora_municipio values ('123456', '201904', 'MG', 9900002)"),
    });
    const TKVReportDocument doc = TRptOperadoraMunicipio().Documento();
    EXPECT_EQ(Bands(doc, S("captions")), QStringList{S("Município | Nome | UF")});
    // States come in alphabetical order, so AC precedes SP although it was inserted second.
    EXPECT_EQ(Bands(doc, S("row")), (QStringList{S("9900003 | Rio Branco | AC"), S("9900001 | São Paulo | SP")}));

    // Within a state, names in Portuguese order: the engine's would put "São Paulo" last.
    db().exec({
        S("update or insert into tb_municipio (id_municipio, id_uf, descricao) values (9900004, 'SP', 'Suzano') "
          "matching (id_municipio)"),
        S("update or insert into tb_municipio (id_municipio, id_uf, descricao) values (9900005, 'SP', "
          "'Suzanápolis') matching (id_municipio)"),
        S("update or insert into tb_municipio (id_municipio, id_uf, descricao) values (9900006, 'SP', 'Santos') "
          "matching (id_municipio)"),
        S("insert into operadora_municipio values ('123456', '202304', 'SP', 9900004)"),
        S("insert into operadora_municipio values ('123456', '202304', 'SP', 9900005)"),
        S("insert into operadora_municipio values ('123456', '202304', 'SP', 9900006)"),
    });
    // Accents do not push a name back: "São Paulo" follows "Santos" because o comes after n, and
    // "Suzanápolis" precedes "Suzano" because a comes before o. The codes, 9900006, 9900001,
    // 9900005 and 9900004, show that the order is not by code.
    EXPECT_EQ(Bands(TRptOperadoraMunicipio().Documento(), S("row")),
              (QStringList{S("9900003 | Rio Branco | AC"),
                           S("9900006 | Santos | SP"),
                           S("9900001 | São Paulo | SP"),
                           S("9900005 | Suzanápolis | SP"),
                           S("9900004 | Suzano | SP")}));
}

TEST_F(RegistrationReports, ReferenceListMaskByLengthAndOperatorTick)
{
    // One entry has the 11 digits of a CPF and the other the 14 of a CNPJ, and they carry opposite
    // values of operadora_ans. If a code is already listed, its row is updated.
    db().exec({
        S("update or insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('990011', "
          "'12345678901', 'Pessoa D''Ávila', 'N') matching (id_operadora)"),
        S("update or insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('990022', "
          "'12345678000195', 'Operadora X', 'S') matching (id_operadora)"),
    });
    // The two entries are searched for among the printed rows, so other entries of the list do not
    // disturb the test.
    const QStringList rows = Bands(TRptOPSNOPS().Documento(), S("row"));
    // The length of the document picks the mask, and the code 990011 prints with its last digit
    // set apart, 99001-1. The final column is an "X" for 'S' and blank for 'N'.
    EXPECT_TRUE(rows.contains(S("123.456.789-01 | 99001-1 | Pessoa D'Ávila | "))) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(S("12.345.678/0001-95 | 99002-2 | Operadora X | X")));
}

} // namespace

} // namespace rpt_cadastro_test
