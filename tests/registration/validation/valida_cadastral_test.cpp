/*
 * Seeds a complete registration, spoils it with SQL statements and compares the findings the
 * validator leaves in its in-memory dataset. Validar() returns true even when there are findings,
 * so the tests judge the data by the dataset and use the return value only to know that the run
 * went through. The last test needs no database and checks how modality and segmentation select an
 * element name.
 */
#include "registration/validation/valida_cadastral.h"
#include "tests/support/test_database.h"
#include "tests/support/test_cadastro_completo.h"
#include "tests/support/test_operadora.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace valida_cadastral_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// A quarter whose registration is complete for a medical group; each case changes
// it with a few statements.
class RegistrationValidator : public ::testing::Test {
protected:
    // The current operator and quarter must be the same as those of the inserted rows.
    // RulesByModalityAndSection also calls this method itself to seed again between its cases.
    void SetUp() override
    {
        SetCurrent(u"123456"_s, u"202301"_s);
        InsertOperadora(u"123456"_s, u"202301"_s, u"MEGRP"_s, u"ST"_s);
        SemearCadastroCompleto(db);
    }

    // "tipo|Quadro|text" of every finding, sorted.
    static QStringList achados(TValidaCadastral &v)
    {
        // Sorting makes the comparison independent of the order in which the rules ran. Expected
        // lists must therefore be written in sorted order, with "aviso" before "erro" and then by
        // section and text.
        QStringList l;
        TKVMemTable &d = v.ZQTBValidaErro().Dataset();
        for (d.First(); !d.Eof(); d.Next())
            l << d.FieldByName(u"Tipo"_s).toString() + u'|' + d.FieldByName(u"Quadro"_s).toString() + u'|' +
                     d.FieldByName(u"Erro"_s).toString();
        l.sort();
        return l;
    }

    // A new database for each test, but one shared by all the cases inside a test.
    TestDatabase db{TDatabaseContent::Template};
};

TEST_F(RegistrationValidator, RulesByModalityAndSection)
{
    const QString semAdm = u"delete from administrador"_s;
    // The statements in mudancas run in order on the complete quarter, and esperado holds the
    // beginning of each finding in sorted order. A blank counts as missing: bairro = ' ' gives a
    // warning that names Bairro, whereas a blank company name turns the same finding into an error
    // that lists Razão Social and the empty mailing address together.
    struct Case {
        const char *name;
        QStringList mudancas;
        QStringList esperado;
    } cases[] = {
        {"a complete quarter", {}, {}},
        {"an incomplete operator without region, officers or responsible persons",
         {u"update operadora set bairro = ' '"_s,
          u"delete from operadora_municipio"_s,
          semAdm,
          u"delete from responsavel"_s},
         {u"aviso|Administradores|A partir do ano de 2005 o RESPONSÁVEL"_s,
          u"aviso|Administradores|Não foi informado o Diretor Ouvidor n"_s,
          u"aviso|Atuário|Você não informou o responsável técni"_s,
          u"aviso|Operadora|O Cadastro de Operadora está incompleto, faltando: Bairro."_s,
          u"erro|Operadora|Não foram informados os Municípios d"_s,
          u"erro|Responsável|O Responsável pelo tipo C-Contabilida"_s,
          u"erro|Responsável|O Responsável pelo tipo U-Auditoria n"_s}},
        {"no company name: an error that names it",
         {u"update operadora set nome = '  ', endereco_correspondencia = ''"_s},
         {u"erro|Operadora|O Cadastro de Operadora está incompleto, faltando: Razão Social, Endereço Correspondência."_s}},
        {"a CRM/CRO with a blank",
         {u"update administrador set registro = 'CRM 123'"_s},
         {u"erro|Administrador|O campo \"CRM/CRO\" contém caracteres I"_s}},
        {"self-managed through HR: no region or officer rules, shareholders checked",
         {u"update operadora set id_modalidade = 'AUTOG', id_segmentacao = 'AUTRH'"_s,
          semAdm,
          u"delete from operadora_municipio"_s,
          u"delete from acionista_total"_s},
         {u"erro|Acionistas|Não foi informado os totais para o(s)"_s}},
        {"self-managed with PATRM: classification and segmentation refused, shareholders not checked",
         {u"update operadora set id_modalidade = 'AUTOG', id_segmentacao = 'PATRM'"_s,
          u"delete from acionista_total"_s},
         {u"erro|Operadora|"_s + u"A Segmentação(PATRM) informada não é"_s,
          u"erro|Segmentação|A segmentação PATRM não é mais válida"_s}},
        {"a medical cooperative has no shareholders to check",
         {u"update operadora set id_modalidade = 'COOPM', id_segmentacao = 'ST'"_s,
          u"delete from acionista"_s,
          u"delete from acionista_total"_s},
         {}},
        {"not dispersed without shareholders",
         {u"delete from acionista"_s},
         {u"erro|Acionistas|Não foi(ram) informado(s) os Acionista"_s}},
        {"dispersed without shareholders",
         {u"delete from acionista"_s, u"update acionista_total set pulverizado = 'Sim'"_s},
         {}},
        {"no controlled company, no branch",
         {u"delete from controlada"_s, u"delete from dependencia"_s},
         {u"aviso|Controladas|Não foi informado o quadro Controladas"_s,
          u"aviso|Dependências|Não foi informado o quadro Dependência"_s}},
        {"a controlled company's name with a forbidden character",
         {u"update controlada set nome = 'Hospital & Cia'"_s},
         {u"erro|Controlada|O campo \"Nome\" contém caracteres Inv"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp() once, so even the first case finds rows in the
        // tables. They are emptied here, the operator last, because seeding again on top of them
        // would repeat the same operator and quarter.
        TearDown();
        db.exec({u"delete from operadora_municipio"_s,
                 u"delete from administrador"_s,
                 u"delete from responsavel"_s,
                 u"delete from acionista"_s,
                 u"delete from acionista_total"_s,
                 u"delete from controlada"_s,
                 u"delete from dependencia"_s,
                 u"delete from operadora"_s});
        SetUp();
        // The first case changes nothing and expects no findings, which shows that the seed itself
        // is complete; without that, the other cases could not attribute a finding to their
        // change.
        if (!c.mudancas.isEmpty())
            db.exec(c.mudancas);
        TValidaCadastral v;
        EXPECT_TRUE(v.Validar());
        const QStringList a = achados(v);
        // Equal sizes make an unexpected finding fail the case and keep the index into esperado
        // below within range.
        ASSERT_EQ(a.size(), c.esperado.size()) << a.join(u'\n').toStdString();
        for (int i = 0; i < a.size(); ++i)
            EXPECT_TRUE(a.at(i).startsWith(c.esperado.at(i))) << a.at(i).toStdString();
    }
}

// Every finding breaks its lines with CR LF, the form of the enquadramento rule.
TEST_F(RegistrationValidator, FindingsBreakTheirLinesWithCrLf)
{
    // Three changes that each lead to a finding of several lines: the registration number with a
    // blank, the missing responsible persons and the refused segmentation. The fixed name lets the
    // first finding be compared in full.
    db.exec({u"update administrador set registro = 'CRM 123', nome = 'Ana'"_s,
             u"delete from responsavel"_s,
             u"update operadora set id_modalidade = 'AUTOG', id_segmentacao = 'PATRM'"_s});
    TValidaCadastral v;
    EXPECT_TRUE(v.Validar());
    const QStringList a = achados(v);
    EXPECT_TRUE(a.contains(u"erro|Administrador|O campo \"CRM/CRO\" contém caracteres Inválidos. Os valores "
                           u"permitidos são letras de A..Z, e números de 0..9.\r\nOs símblos  \"-\" (traço), \"_\" "
                           u"(underline) e \"/\" (ponto) também são permitidos.\r\nAtenção: Não pode conter espaços "
                           u"em branco.\r\nNome: Ana\r\nValor inválido é: CRM 123"_s))
        << a.join(u'\n').toStdString();
    // The upper-case word picks out the actuary's finding. The assertion after it keeps the end
    // iterator from being dereferenced.
    const auto atuario = std::find_if(a.cbegin(), a.cend(), [](const QString &f) { return f.contains(u"ATUÁRIO"_s); });
    ASSERT_NE(atuario, a.cend());
    // Three breaks, so the text has four lines.
    EXPECT_EQ(atuario->count(u"\r\n"_s), 3) << atuario->toStdString();
    int withBreaks = 0;
    for (const QString &f : a) {
        QString rest = f;
        withBreaks += rest.contains(u"\r\n"_s) ? 1 : 0;
        // Once the CR LF pairs are gone, a CR or LF that remains stood alone. For example,
        // "a\r\nb\nc" becomes "ab\nc" and fails.
        rest.remove(u"\r\n"_s);
        EXPECT_FALSE(rest.contains(u'\n') || rest.contains(u'\r')) << f.toStdString();
    }
    // Without this minimum the loop would also pass if no finding had a line break.
    EXPECT_GE(withBreaks, 3) << a.join(u'\n').toStdString(); // CRM/CRO, actuary and the enquadramento
}

// A finding about one row of a section names that row by the section's key, so that
// a double click on it leads to the row.
TEST_F(RegistrationValidator, AFindingAboutOneRowCarriesItsKey)
{
    // Each statement breaks a rule on a row of its section: a blank in the registration number and
    // a "#" in the company's name.
    db.exec({u"update administrador set registro = 'CRM 123', nome = 'Ana'"_s,
             u"update controlada set nome = 'EMPRESA #1'"_s});
    // The keys are read back rather than written here, because the seed chooses them.
    const QString administrador = db.scalar(u"select administradorid from administrador where nome = 'Ana'"_s);
    const QString controlada = db.scalar(u"select cpf_cnpj from controlada"_s);
    // With an empty key the expected text would be just "Administrador|", which a finding without
    // a key would also match, so the test stops here.
    ASSERT_FALSE(administrador.isEmpty());
    ASSERT_FALSE(controlada.isEmpty());
    TValidaCadastral v;
    EXPECT_TRUE(v.Validar());
    QStringList chaves;
    TKVMemTable &d = v.ZQTBValidaErro().Dataset();
    for (d.First(); !d.Eof(); d.Next())
        chaves << d.FieldByName(u"Quadro"_s).toString() + u'|' + d.FieldByName(u"Chave"_s).toString();
    chaves.sort();
    EXPECT_TRUE(chaves.contains(u"Administrador|"_s + administrador)) << chaves.join(u'\n').toStdString();
    EXPECT_TRUE(chaves.contains(u"Controlada|"_s + controlada)) << chaves.join(u'\n').toStdString();
    // A finding about the whole section names no row.
    for (const QString &c : chaves) {
        // The bar is part of the prefix on purpose: it keeps "Administradores|", whose findings
        // concern the whole section, from being taken for "Administrador|".
        if (!c.startsWith(u"Administrador|"_s) && !c.startsWith(u"Controlada|"_s)) {
            EXPECT_TRUE(c.endsWith(u'|')) << c.toStdString();
        }
    }
}

// Codes match whatever their case and surrounding blanks, as "odgrp" and " MEGRP " show. For AUTOG
// the segmentation decides: autsm, AUTMN and AUTRH each give a different element, while PATRM
// gives none, like an unknown modality. A null QString equals an empty one, so {} accepts either.
TEST(RegistrationModalityElement, ByModalityAndSegmentation)
{
    struct Case {
        QString m, s, elemento;
    } cases[] = {
        {u"odgrp"_s, u"SOT"_s, u"ans:odontologiaGrupo"_s},
        {u" MEGRP "_s, {}, u"ans:medicinaGrupo"_s},
        {u"SGSAU"_s, u"SEM"_s, u"ans:seguradora"_s},
        {u"AUTOG"_s, u"autsm"_s, u"ans:autoGSemMantenedor"_s},
        {u"AUTOG"_s, u"AUTMN"_s, u"ans:autoGComMantenedor"_s},
        {u"AUTOG"_s, u"AUTRH"_s, u"ans:autoGRH"_s},
        {u"AUTOG"_s, u"PATRM"_s, {}},
        {u"XXXXX"_s, u"ST"_s, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TValidaCadastral::ElementoModalidade(c.m, c.s), c.elemento) << c.m.toStdString();
}

} // namespace valida_cadastral_test
