/*
 * Exercises the representative dialog and its list window against a real table holding one ANS
 * representative. The dialog tests open it with a row, or an empty map for a new one, and a number
 * that decides whether copying is offered; they then fill editors, click OK and compare messages
 * and stored rows. The two roles, ANS and RN117, may belong to one CPF, and the phones hang on the
 * CPF rather than on the role. Answers to questions are queued before the click that asks them.
 */
#include "registration/ui/registration_views.h"
#include "registration/ui/representatives/frm_representante.h"
#include "registration/ui/representatives/frm_representante_view.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/test_phone_table.h"
#include "framework/system/kv_system_strings.h"
#include "tests/support/ui/test_registration_window.h"
#include "tests/support/ui/test_child.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace frm_representante_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

const QString kCpf = u"52998224725"_s;

// Starts each test with Ana Souza in the ANS role, with one phone and with no identity card,
// position or country. Those gaps matter: what an RN117 form later shows in them comes from the
// dialog or the test, not from her row.
class RepresentativeWindows : public RegistrationWindowTest {
protected:
    void SetUp() override
    {
        RegistrationWindowTest::SetUp();
        // The shipped position and country tables are empty; the tests bring their own rows.
        db.exec(
            {u"insert into tb_cargo (id_cargo, descricao) values (1, 'Procurador')"_s,
             u"insert into tb_paises (id_pais, descricao) values (32, 'Brasil')"_s,
             u"insert into representante (id_operadora, id_trimestre, cpf_cnpj, tipo_representante, nome, email,"
             u" endereco, numero_endereco, bairro, cep, id_municipio) values ('123456', '202301', '52998224725',"
             u" 'ANS', 'Ana Souza', 'ana@exemplo.com.br', 'Avenida Paulista', 1000, 'Bela Vista', '01310100',"
             u" 355030)"_s,
             u"insert into representante_telefone (representante_telefoneid, id_operadora, id_trimestre, cpf_cnpj,"
             u" tipo, ddd, numero) values (1, '123456', '202301', '52998224725', 'T-Telefone', '11', '32324545')"_s});
    }

    // Writes each phone as CPF, colon, area code and number, for example 52998224725:1132324545.
    // Ordering by number makes the list comparable whatever the order of insertion.
    QStringList telefones() const
    {
        return db.texts(u"select cpf_cnpj || ':' || ddd || numero from representante_telefone order by numero"_s);
    }

    // Reads the row of one role into the map the dialog is opened with, its keys in lower case
    // whatever case the driver reports. A role without a row gives an empty map, which is also
    // what opens the dialog for a new representative.
    QVariantMap linha(const QString &tipo) const
    {
        QSqlQuery q = db.query(u"select * from representante where tipo_representante = '"_s + tipo + u"'"_s);
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i).toLower(), q.value(i));
        return m;
    }

    // Fills the identity card and position, which the RN117 role asks for on top of the common
    // data. The role must be chosen first, because switching to ANS empties and locks these
    // editors. Position 1 is the one seeded in SetUp; the country is left to the dialog's default.
    static void dadosRN117(TFrmRepresentante &d)
    {
        Child<QLineEdit>(d, u"edtRG"_s)->setText(u"123456789"_s);
        Child<QLineEdit>(d, u"edtDataExpedicao"_s)->setText(u"10/05/2005"_s);
        Child<QLineEdit>(d, u"edtDataValidade"_s)->setText(u"10/05/2035"_s);
        Child<QLineEdit>(d, u"edtOrgaoExpedidor"_s)->setText(u"SSP-SP"_s);
        Child<QLineEdit>(d, u"edtCargo"_s)->setText(u"1"_s);
    }
};

TEST_F(RepresentativeWindows, CopyFromTheOtherRoleSharesThePhones)
{
    // An empty map with 1 stands for a new representative beside an existing one, the situation in
    // which copying is offered.
    Aberto<TFrmRepresentante> d{QVariantMap(), 1};
    ASSERT_TRUE(Child<QPushButton>(*d, u"btnCopiar"_s)->isVisible());
    EXPECT_EQ(Child<QPushButton>(*d, u"btnCopiar"_s)->text(), u"Copiar do ANS"_s);
    scripted.ui().QueueAnswer(KVMsg::IdYes);
    Child<QPushButton>(*d, u"btnCopiar"_s)->click();
    EXPECT_EQ(scripted.ui().History().back().text,
              u"Deseja Copiar os dados do Representante?\n\nNome: Ana Souza\nCPF: 529.982.247-25"_s);
    EXPECT_EQ(Child<QComboBox>(*d, u"cbTipoRepresentante"_s)->currentText(), u"RN117"_s);
    EXPECT_EQ(Child<QLineEdit>(*d, u"edtNome"_s)->text(), u"Ana Souza"_s);
    EXPECT_EQ(Child<QLineEdit>(*d, u"edtLogradouro"_s)->text(), u"Avenida Paulista"_s);
    // Ana's row has no country, so 32 is the default of the RN117 role and not a copied value.
    EXPECT_EQ(Child<QLineEdit>(*d, u"edtPais"_s)->text(), u"32"_s);
    EXPECT_EQ(Child<QLabel>(*d, u"lblPais"_s)->text(), u"Brasil"_s);
    EXPECT_TRUE(Child<QLineEdit>(*d, u"edtRG"_s)->text().isEmpty());
    // The phone comes along because it belongs to the CPF that was just copied.
    ASSERT_EQ(d->Telefones().RecordCount(), 1);
    AddPhone(d->Telefones(), u"F-Fax"_s, u"11"_s, u"40040000"_s, QString());
    dadosRN117(*d);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    ASSERT_EQ(d.resultado, KVModalResult::mrOk) << scripted.ui().LastText().toStdString();
    EXPECT_EQ(db.texts(u"select tipo_representante from representante order by tipo_representante"_s),
              (QStringList{u"ANS"_s, u"RN117"_s}));
    // Two phones and not three: saving the second role adds the fax but does not duplicate the
    // phone both roles share.
    const QStringList ambos{u"52998224725:1132324545"_s, u"52998224725:1140040000"_s};
    EXPECT_EQ(telefones(), ambos);

    // The phones of the other role's dialog are the same ones.
    Aberto<TFrmRepresentante> ans{linha(u"ANS"_s), 2};
    EXPECT_FALSE(Child<QPushButton>(*ans, u"btnCopiar"_s)->isVisible());
    EXPECT_EQ(ans->Telefones().RecordCount(), 2);
}

TEST_F(RepresentativeWindows, RoleRuleAndDefaultCountry)
{
    {
        // The inner block closes this dialog before the row is changed underneath. With 0 the
        // dialog starts in the ANS role, which takes no identity card and leaves the country
        // unnamed.
        Aberto<TFrmRepresentante> d{QVariantMap(), 0};
        EXPECT_FALSE(Child<QPushButton>(*d, u"btnCopiar"_s)->isVisible());
        EXPECT_EQ(Child<QComboBox>(*d, u"cbTipoRepresentante"_s)->currentText(), u"ANS"_s);
        EXPECT_TRUE(Child<QLineEdit>(*d, u"edtRG"_s)->isReadOnly());
        EXPECT_EQ(Child<QLabel>(*d, u"lblPais"_s)->text(), u"?"_s);
        // Switching the role fills in the country and unlocks the identity card at once, without
        // saving.
        Child<QComboBox>(*d, u"cbTipoRepresentante"_s)->setCurrentText(u"RN117"_s);
        EXPECT_EQ(Child<QLineEdit>(*d, u"edtPais"_s)->text(), u"32"_s);
        EXPECT_EQ(Child<QLabel>(*d, u"lblPais"_s)->text(), u"Brasil"_s);
        EXPECT_FALSE(Child<QLineEdit>(*d, u"edtRG"_s)->isReadOnly());
    }
    // Turns the only row into a complete RN117 one, so that the switch back to ANS has something
    // to clear.
    db.exec({u"update representante set tipo_representante = 'RN117', rg = '99887766', orgao_expedidor_rg = 'SSP',"
             u" data_expedicao_rg = '2005-05-10', data_validade_rg = '2035-05-10', id_pais = 32, id_cargo = 1"_s});
    Aberto<TFrmRepresentante> d{linha(u"RN117"_s), 1};
    EXPECT_TRUE(Child<QLineEdit>(*d, u"edtCPF"_s)->isReadOnly());
    EXPECT_EQ(Child<QLineEdit>(*d, u"edtRG"_s)->text(), u"99887766"_s);
    EXPECT_EQ(Child<QLabel>(*d, u"lblCargo"_s)->text(), u"Procurador"_s);
    Child<QComboBox>(*d, u"cbTipoRepresentante"_s)->setCurrentText(u"ANS"_s);
    for (QLineEdit *e : {Child<QLineEdit>(*d, u"edtRG"_s),
                         Child<QLineEdit>(*d, u"edtDataExpedicao"_s),
                         Child<QLineEdit>(*d, u"edtDataValidade"_s),
                         Child<QLineEdit>(*d, u"edtOrgaoExpedidor"_s),
                         Child<QLineEdit>(*d, u"edtPais"_s),
                         Child<QLineEdit>(*d, u"edtCargo"_s)}) {
        // Only digits are counted, since a masked date editor can keep its separators while
        // holding no date.
        EXPECT_TRUE(KVString::RetornaNumerico(e->text()).isEmpty() && e->isReadOnly()) << e->objectName().toStdString();
    }
    EXPECT_EQ(Child<QLabel>(*d, u"lblCargo"_s)->text(), u"?"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    ASSERT_EQ(d.resultado, KVModalResult::mrOk) << scripted.ui().LastText().toStdString();
    // The coalesce calls keep a null from swallowing the whole text; a cleared card and country
    // read as "ANS||0".
    EXPECT_EQ(db.scalar(u"select tipo_representante || '|' || coalesce(rg, '') || '|' || coalesce(id_pais, 0)"
                        u" from representante"_s),
              u"ANS||0"_s);
}

TEST_F(RepresentativeWindows, ASevenDigitMunicipalityCodeIsKeptByItsSix)
{
    Aberto<TFrmRepresentante> d{QVariantMap(), 1};
    auto *municipio = Child<QLineEdit>(*d, u"edtMunicipio"_s);
    // 355030 followed by its check digit 8. Setting the text does not emit editingFinished, so the
    // test emits it to run the lookup that trims the code.
    municipio->setText(u"3550308"_s);
    Q_EMIT municipio->editingFinished();
    EXPECT_EQ(municipio->text(), u"355030"_s);
    EXPECT_FALSE(Child<QLabel>(*d, u"lblMunicipio"_s)->text().isEmpty());
    // A wrong check digit names no municipality.
    municipio->setText(u"3550309"_s);
    Q_EMIT municipio->editingFinished();
    // The rejected code stays as typed, all seven digits, and only the empty label tells that it
    // was not found.
    EXPECT_EQ(municipio->text(), u"3550309"_s);
    EXPECT_TRUE(Child<QLabel>(*d, u"lblMunicipio"_s)->text().isEmpty());
}

TEST_F(RepresentativeWindows, RefusalsOfTheDialog)
{
    // One refusal per case: the role and CPF to enter, whether the RN117 data is filled in, and a
    // part of the message expected.
    struct Case {
        const char *name;
        QString tipo;
        QString cpf;
        bool rn117;
        QString alerta;
    } cases[] = {
        // clang-format off
        {"a second ANS representative", u"ANS"_s, u"11144477735"_s, false,
         u"Já existe um Representante com este Tipo: ANS Nome: Ana Souza"_s},
        {"RN117 without identity card", u"RN117"_s, u"11144477735"_s, false, u"O Número do RG não foi informado."_s},
        {"RN117 with a position the table does not hold", u"RN117"_s, u"11144477735"_s, true,
         u"O código do Cargo é inválido."_s},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scripted.ui().ClearHistory();
        // Each case gets a fresh dialog, so nothing typed for one reaches the next. The common
        // data is complete and the CPF is not Ana's, which leaves the case's own point as the
        // reason for the refusal.
        Aberto<TFrmRepresentante> d{QVariantMap(), 1};
        Child<QLineEdit>(*d, u"edtCPF"_s)->setText(c.cpf);
        Child<QLineEdit>(*d, u"edtNome"_s)->setText(u"Bruno Lima"_s);
        Child<QLineEdit>(*d, u"edtEmail"_s)->setText(u"bruno@exemplo.com.br"_s);
        Child<QLineEdit>(*d, u"edtLogradouro"_s)->setText(u"Rua Um"_s);
        Child<QLineEdit>(*d, u"edtNumero"_s)->setText(u"10"_s);
        Child<QLineEdit>(*d, u"edtBairro"_s)->setText(u"Centro"_s);
        Child<QLineEdit>(*d, u"edtCEP"_s)->setText(u"01310100"_s);
        Child<QLineEdit>(*d, u"edtMunicipio"_s)->setText(u"355030"_s);
        Child<QComboBox>(*d, u"cbTipoRepresentante"_s)->setCurrentText(c.tipo);
        if (c.rn117) {
            dadosRN117(*d);
            // Replaces the valid position 1 set just before; the table holds no 77.
            Child<QLineEdit>(*d, u"edtCargo"_s)->setText(u"77"_s);
        }
        Child<QPushButton>(d, u"btnOK"_s)->click();
        // A refused OK does not close the dialog, so no result has been recorded.
        EXPECT_EQ(d.resultado, -1);
        EXPECT_TRUE(scripted.ui().LastText().contains(c.alerta)) << scripted.ui().LastText().toStdString();
        EXPECT_EQ(db.count(u"select count(*) from representante"_s), 1);
    }
}

// Covers the list window: the limit of two representatives, then the deletion of both in turn.
TEST_F(RepresentativeWindows, AThirdIsRefusedAndThePhonesGoWithTheLastRowOfTheCpf)
{
    // The same CPF now holds both roles and still the single phone.
    db.exec({u"insert into representante (id_operadora, id_trimestre, cpf_cnpj, tipo_representante, nome)"
             u" values ('123456', '202301', '52998224725', 'RN117', 'Ana Souza')"_s});
    // The view is created by name from the registry, so the registration has to come first.
    RegistrationViews::Register();
    std::unique_ptr<QWidget> w(KVViewRegistry::Create(DiopsViews::TfrmRepresentanteView));
    auto *view = qobject_cast<TfrmRepresentanteView *>(w.get());
    ASSERT_NE(view, nullptr);
    view->show();
    ASSERT_EQ(view->RowCount(), 2);
    int dialogos = 0;
    // Counts the dialogs instead of running them: the limit must stop alNovo before a dialog
    // opens.
    view->ExecutarDialogo = [&](QDialog &d) {
        ++dialogos;
        return 0;
    };
    Child<QAction>(*view, u"alNovo"_s)->trigger();
    EXPECT_EQ(dialogos, 0);
    EXPECT_EQ(scripted.ui().LastText(),
              u"São permitidos somente 2 Representantes, 1 Junto a ANS e outro pela RN117."_s);
    EXPECT_EQ(scripted.ui().History().back().caption, u"Quantidade de Representantes"_s);

    const QStringList umTelefone{u"52998224725:1132324545"_s};
    // Counts the rows left after each deletion. With 1 left the phone must stay, because the other
    // role of the CPF still uses it; with 0 it goes too. Both rows carry the same name, so the
    // order in which they are deleted does not matter.
    for (int restantes : {1, 0}) {
        SCOPED_TRACE(restantes);
        // Each pass asks its own question and needs its own answer.
        scripted.ui().QueueAnswer(KVMsg::IdYes);
        Child<QAction>(*view, u"alExcluir"_s)->trigger();
        EXPECT_EQ(scripted.ui().History().back().text, u"Deseja excluir o Representante \"Ana Souza\" ?"_s);
        EXPECT_EQ(view->RowCount(), restantes);
        EXPECT_EQ(telefones(), restantes ? umTelefone : QStringList());
    }
}

} // namespace frm_representante_test
