/*
 * Drives the dialog for a quarter's responsible persons through its widgets, against a test
 * database seeded with one accountant. One test walks a table of new entries and checks the
 * result, the message and the row count after OK. The other checks how the person type limits the
 * document and what editing an existing row permits. Both rely on the seeded row, so a change to
 * it changes the expected messages and counts.
 */
#include "registration/ui/responsible/frm_responsavel.h"
#include "framework/system/kv_system_strings.h"
#include "tests/support/ui/test_registration_window.h"
#include "tests/support/ui/test_child.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace frm_responsavel_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

class ResponsibleWindows : public RegistrationWindowTest {
protected:
    void SetUp() override
    {
        // The base goes first, since the insert runs through the db member inherited from it.
        RegistrationWindowTest::SetUp();
        db.exec(
            {u"insert into responsavel (id_operadora, id_trimestre, cpf_cnpj, tipo, tipo_pessoa, nome, registro)"
             u" values ('123456', '202301', '52998224725', 'C-Contabilidade', 'Física', 'Ana Souza', 'CRC-SP/1')"_s});
    }
};

// Nothing is reset between the cases, so their order matters: the five refusals leave the seeded
// row alone in the table, and the one entry that is saved comes last and brings the count to 2.
TEST_F(ResponsibleWindows, OnePerKindAndOneDocumentPerQuarter)
{
    struct Case {
        const char *name;
        QString tipo, pessoa, documento, nome, registro;
        QString alerta; // empty: saved
    } cases[] = {
        // clang-format off
        {"a second accountant", u"C-Contabilidade"_s, u"Física"_s, u"11144477735"_s, u"Bruno Lima"_s, u"CRC1"_s,
         u"Já existe um Responsável com este Tipo: C-Contabilidade Nome: Ana Souza"_s},
        {"the accountant's CPF as auditor", u"U-Auditoria"_s, u"Física"_s, u"52998224725"_s, u"Ana Souza"_s, u"CRC1"_s,
         u"Já existe um Responsável com este CPF: 529.982.247-25\nNome: Ana Souza"_s},
        {"a registration with a blank", u"T-Atuária"_s, u"Física"_s, u"11144477735"_s, u"Bruno Lima"_s, u"MIBA 123"_s,
         u"Caracteres validos: [0-9 A-Z a-z \\ / -]"_s},
        {"a registration with an accent", u"T-Atuária"_s, u"Física"_s, u"11144477735"_s, u"Bruno Lima"_s, u"MIBÁ-123"_s,
         u"Caracteres validos: [0-9 A-Z a-z \\ / -]"_s},
        {"a blank registration",
         u"T-Atuária"_s,
         u"Física"_s,
         u"11144477735"_s,
         u"Bruno Lima"_s,
         {},
         u"Não foi informado o Registro."_s},
        {"an audit firm",
         u"U-Auditoria"_s,
         u"Jurídica"_s,
         u"11222333000181"_s,
         u"Auditores Reunidos Ltda"_s,
         u"CRC-SP/2-O/5"_s,
         {}},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scripted.ui().ClearHistory();
        Aberto<TFrmResponsavel> d{QVariantMap()};
        // The person type is set before the document because it governs the document's length: a
        // change to Física leaves only eleven digits, which would cut a CNPJ.
        Child<QComboBox>(*d, u"cbTipoPessoa"_s)->setCurrentText(c.pessoa);
        Child<QComboBox>(*d, u"cbTipo"_s)->setCurrentText(c.tipo);
        Child<QLineEdit>(*d, u"edtCPFCNPJ"_s)->setText(c.documento);
        Child<QLineEdit>(*d, u"edtNome"_s)->setText(c.nome);
        Child<QLineEdit>(*d, u"edtRegistro"_s)->setText(c.registro);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        if (c.alerta.isEmpty()) {
            EXPECT_EQ(d.resultado, KVModalResult::mrOk) << scripted.ui().LastText().toStdString();
            EXPECT_EQ(db.count(u"select count(*) from responsavel"_s), 2);
        } else {
            EXPECT_EQ(d.resultado, -1);
            // Matched as a part of the message, so the dialog may put other text around the
            // sentence.
            EXPECT_TRUE(scripted.ui().LastText().contains(c.alerta)) << scripted.ui().LastText().toStdString();
            EXPECT_EQ(db.count(u"select count(*) from responsavel"_s), 1);
        }
    }
}

TEST_F(ResponsibleWindows, NaturalPersonKeepsElevenDigitsAndEditLocksTheDocument)
{
    {
        Aberto<TFrmResponsavel> d{QVariantMap()};
        Child<QComboBox>(*d, u"cbTipoPessoa"_s)->setCurrentText(u"Jurídica"_s);
        Child<QLineEdit>(*d, u"edtCPFCNPJ"_s)->setText(u"11222333000181"_s);
        Child<QComboBox>(*d, u"cbTipoPessoa"_s)->setCurrentText(u"Física"_s);
        // The fourteen digits 11222333000181 lose their last three when the type changes.
        // RetornaNumerico drops the punctuation, so only the digits are compared.
        EXPECT_EQ(KVString::RetornaNumerico(Child<QLineEdit>(*d, u"edtCPFCNPJ"_s)->text()), u"11222333000"_s);
    }
    QVariantMap linha{{u"cpf_cnpj"_s, u"52998224725"_s},
                      {u"tipo"_s, u"C-Contabilidade"_s},
                      {u"tipo_pessoa"_s, u"Física"_s},
                      {u"nome"_s, u"Ana Souza"_s},
                      {u"registro"_s, u"CRC-SP/1"_s}};
    Aberto<TFrmResponsavel> d{linha};
    EXPECT_TRUE(Child<QLineEdit>(*d, u"edtCPFCNPJ"_s)->isReadOnly());
    EXPECT_FALSE(Child<QComboBox>(*d, u"cbTipoPessoa"_s)->isEnabled());
    // The row's own CPF is already in the table, yet this save has to pass: the check for
    // duplicates must leave out the row being edited.
    Child<QComboBox>(*d, u"cbTipo"_s)->setCurrentText(u"U-Auditoria"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.resultado, KVModalResult::mrOk) << scripted.ui().LastText().toStdString();
    // A single text in the list shows that the edit changed the row in place and added no second
    // one.
    EXPECT_EQ(db.texts(u"select tipo from responsavel"_s), QStringList{u"U-Auditoria"_s});
}

} // namespace frm_responsavel_test
