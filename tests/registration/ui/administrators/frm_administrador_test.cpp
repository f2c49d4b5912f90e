/*
 * Drives the administrator dialog as a user would: fields are filled in, OK is pressed, and the
 * test looks at the dialog's result, the alerts shown and the rows stored. Every test starts with
 * one stored administrator, a technical officer whose mandate is open, and the rules on duplicates
 * are tried against that row. Alerts go to a scripted user interface that records them, so its
 * history has to be cleared before each case that inspects it. The last tests leave the saving
 * aside and check the state of the fields, the tab order and the F5 key.
 */
#include "registration/ui/administrators/frm_administrador.h"
#include "tests/support/ui/test_registration_window.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace frm_administrador_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// The dialogs are opened either through Aberto, which keeps the modal result, or directly where
// the test needs a shown and active window.
class AdministratorWindows : public RegistrationWindowTest {
protected:
    // The base comes first, as the inserts need what it prepares. Row 7 is given no
    // data_final_mandato, which is what makes its mandate count as open in the tests of a second
    // technical officer.
    void SetUp() override
    {
        RegistrationWindowTest::SetUp();
        // The shipped position table is empty; the tests bring their own positions.
        db.exec(
            {u"insert into tb_cargo (id_cargo, descricao) values (1, 'Diretor Presidente')"_s,
             u"insert into tb_cargo (id_cargo, descricao) values (2, 'Diretor Tecnico')"_s,
             u"insert into administrador (administradorid, id_operadora, id_trimestre, cpf_cnpj, nome, nome_mae,"
             u" id_cargo, data_inicio_mandato, responsavel_tecnico, tipo, registro, estrangeiro) values (7, '123456',"
             u" '202301', '52998224725', 'Ana Souza', 'Maria Souza', 2, '2020-01-01', 'Sim', 'M-Médico', 'CRM123',"
             u" 'N')"_s});
    }

    // The defaults form an entry that is saved without any alert, so a case states only the fields
    // it changes. The default CPF differs from that of the stored administrator, and position 1
    // exists.
    struct Entrada {
        QString cpf = u"11144477735"_s;
        QString cargo = u"1"_s;
        QString inicio = u"01/02/2021"_s;
        QString fim = u"31/12/2024"_s;
        QString mae = u"Joana Lima"_s;
        QString tecnico = u"Não"_s;
        // Empty means that preencher leaves the dialog's own choice of type alone.
        QString tipo;
        QString registro;
        bool estrangeiro = false;
    };

    // The order matters at the end: choosing "Não" as technical officer empties the type and the
    // CRM/CRO and locks them, so both are filled in after that choice.
    static void preencher(TFrmAdministrador &d, const Entrada &e)
    {
        Child<QLineEdit>(d, u"edtCPF"_s)->setText(e.cpf);
        Child<QLineEdit>(d, u"edtNome"_s)->setText(u"Bruno Lima"_s);
        Child<QLineEdit>(d, u"edtNomeMae"_s)->setText(e.mae);
        Child<QLineEdit>(d, u"edtCargo"_s)->setText(e.cargo);
        Child<QLineEdit>(d, u"edtInicioMandato"_s)->setText(e.inicio);
        Child<QLineEdit>(d, u"edtFinalMandato"_s)->setText(e.fim);
        Child<QCheckBox>(d, u"chkEstrangeiro"_s)->setChecked(e.estrangeiro);
        Child<QComboBox>(d, u"cbRespTecnico"_s)->setCurrentText(e.tecnico);
        if (!e.tipo.isEmpty())
            Child<QComboBox>(d, u"cbTipo"_s)->setCurrentText(e.tipo);
        Child<QLineEdit>(d, u"edtRegistro"_s)->setText(e.registro);
    }
};

TEST_F(AdministratorWindows, WarningsLetTheSaveGoOnErrorsDoNot)
{
    // Builds a technical officer whose mandate has no end and is therefore open, like that of the
    // stored one. Only the type decides whether the two clash.
    auto comTecnico = [](QString tipo) {
        Entrada e;
        e.fim.clear();
        e.tecnico = u"Sim"_s;
        e.tipo = tipo;
        e.registro = u"CRM-456/SP"_s;
        return e;
    };
    Entrada semFimNemMae;
    semFimNemMae.fim.clear();
    semFimNemMae.mae.clear();
    Entrada estrangeiroSemCPF;
    estrangeiroSemCPF.cpf.clear();
    estrangeiroSemCPF.estrangeiro = true;
    // The CPF and position 2 are both those of row 7; the copy below changes only the position,
    // which shows that it takes the pair to make a duplicate.
    Entrada mesmoCargo;
    mesmoCargo.cpf = u"52998224725"_s;
    mesmoCargo.cargo = u"2"_s;
    Entrada outroCargo = mesmoCargo;
    outroCargo.cargo = u"1"_s;
    Entrada cargoDesconhecido;
    cargoDesconhecido.cargo = u"99"_s;
    Entrada registroAcentuado = comTecnico(u"D-Dentista"_s);
    registroAcentuado.registro = u"CRO ção"_s;

    struct Case {
        const char *name;
        Entrada entrada;
        bool salvo;
        // Empty means that no window at all may appear. A text together with salvo true is a
        // warning: it is shown and the row is stored all the same.
        QString alerta;
    } cases[] = {
        // clang-format off
        {"no end of mandate and no mother's name: warnings", semFimNemMae, true,
         u"Data Final do Mandato não foi informada."_s},
        {"a foreigner without CPF", estrangeiroSemCPF, true, {}},
        {"a second open technical officer of the same type", comTecnico(u"M-Médico"_s), false,
         u"Já existe um Administrador com este Tipo:M-Médico Nome: Ana Souza"_s},
        {"a technical officer of the other type", comTecnico(u"D-Dentista"_s), true,
         u"Data Final do Mandato não foi informada."_s},
        {"the same person in the same position", mesmoCargo, false,
         u"Já existe um administrador com este CPF e Cargo. Nome: Ana Souza Cargo: 2"_s},
        {"the same person in another position", outroCargo, true, {}},
        {"a position the table does not hold", cargoDesconhecido, false, u"O código do Cargo é inválido."_s},
        {"a CRM/CRO with a blank and accents", registroAcentuado, false, u"CRM/CRO inválido."_s},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what an earlier case saved but keeps row 7, so the counts below start from one
        // row each time and the next key is again 8.
        db.exec({u"delete from administrador where administradorid <> 7"_s});
        scripted.ui().ClearHistory();
        Aberto<TFrmAdministrador> d{QVariantMap()};
        preencher(*d, c.entrada);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        // The result stays -1 as long as the dialog has not closed, which is how a refusal is told
        // from a save.
        EXPECT_EQ(d.resultado, c.salvo ? KVModalResult::mrOk : -1) << scripted.ui().LastText().toStdString();
        EXPECT_EQ(db.count(u"select count(*) from administrador"_s), c.salvo ? 2 : 1);
        if (c.salvo) { // a new row takes the next key
            EXPECT_EQ(db.count(u"select max(administradorid) from administrador"_s), 8);
        }
        if (c.alerta.isEmpty()) {
            EXPECT_TRUE(scripted.ui().History().empty()) << scripted.ui().LastText().toStdString();
        } else {
            ASSERT_FALSE(scripted.ui().History().empty());
            EXPECT_EQ(scripted.ui().History().back().kind, u"alert"_s);
            // Only part of the text is compared, because one alert can carry several lines. The
            // first case leaves out the mother's name as well, but only the sentence about the end
            // of the mandate is looked for.
            EXPECT_TRUE(scripted.ui().LastText().contains(c.alerta)) << scripted.ui().LastText().toStdString();
        }
    }
}

// A date that does not exist is refused as such: not as a missing date, and no rule
// that needs the date speaks of it; nothing is saved.
TEST_F(AdministratorWindows, AnImpossibleDateIsRefusedAsSuchAndNothingElseIsSaidOfIt)
{
    // The dates fail in different ways: a day the month does not have, a month that does not
    // exist, and a year with two of its four digits. In each case the other date is valid, so the
    // alert can only be about the one named.
    const struct {
        const char *name;
        QString inicio, fim, alerta;
    } cases[] = {
        {"31 February as start",
         u"31/02/2026"_s,
         u"31/12/2026"_s,
         u"A Data Início de Mandato \"31/02/2026\" não é uma data válida."_s},
        {"month 13 as end",
         u"01/02/2021"_s,
         u"01/13/2024"_s,
         u"A Data Final do Mandato \"01/13/2024\" não é uma data válida."_s},
        {"a start typed halfway",
         u"12/05/20"_s,
         u"31/12/2024"_s,
         u"A Data Início de Mandato \"12/05/20\" não é uma data válida."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        scripted.ui().ClearHistory();
        Aberto<TFrmAdministrador> d{QVariantMap()};
        Entrada e;
        e.inicio = c.inicio;
        e.fim = c.fim;
        preencher(*d, e);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(d.resultado, -1);
        EXPECT_EQ(db.count(u"select count(*) from administrador"_s), 1);
        // Checked with ASSERT, since the text read next is meaningful only if exactly one window
        // was shown.
        ASSERT_EQ(scripted.ui().History().size(), 1u);
        const QString texto = scripted.ui().LastText();
        EXPECT_TRUE(texto.contains(c.alerta)) << texto.toStdString();
        // Fragments that would betray another rule at work: the date called missing, a default
        // date of 1900 or an empty one printed in brackets, or start and end compared although one
        // of them does not exist.
        for (const char *outro : {"não foi informada", "1900", "()", "maior que"})
            EXPECT_FALSE(texto.contains(QString::fromUtf8(outro))) << outro << ": " << texto.toStdString();
    }
}

TEST_F(AdministratorWindows, ClosedMandateLetsAnotherTechnicalOfficerIn)
{
    // Needs no condition, as row 7 is the only row. With an end date its mandate is closed.
    db.exec({u"update administrador set data_final_mandato = '2022-12-31'"_s});
    Entrada e;
    e.tecnico = u"Sim"_s;
    // The same type that is refused while the stored officer's mandate is open, so the end date
    // set above is the only reason the save goes through.
    e.tipo = u"M-Médico"_s;
    e.registro = u"CRM789"_s;
    Aberto<TFrmAdministrador> d{QVariantMap()};
    preencher(*d, e);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.resultado, KVModalResult::mrOk) << scripted.ui().LastText().toStdString();
}

TEST_F(AdministratorWindows, TechnicalOfficerStateAndPosition)
{
    // An empty row opens the dialog for a new administrator, who starts out as no technical
    // officer and with the type locked.
    Aberto<TFrmAdministrador> d{QVariantMap()};
    EXPECT_EQ(Child<QComboBox>(*d, u"cbRespTecnico"_s)->currentText(), u"Não"_s);
    EXPECT_FALSE(Child<QComboBox>(*d, u"cbTipo"_s)->isEnabled());
    Child<QComboBox>(*d, u"cbRespTecnico"_s)->setCurrentText(u"Sim"_s);
    // Choosing "Sim" does more than unlock the type: it also selects one, so a technical officer
    // does not begin with an empty type.
    EXPECT_EQ(Child<QComboBox>(*d, u"cbTipo"_s)->currentText(), u"M-Médico"_s);
    EXPECT_TRUE(Child<QComboBox>(*d, u"cbTipo"_s)->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(*d, u"edtRegistro"_s)->isReadOnly());
    // Typed only so that the return to "Não" has something to erase; on an empty field the check
    // below would prove nothing.
    Child<QLineEdit>(*d, u"edtRegistro"_s)->setText(u"CRM1"_s);
    Child<QComboBox>(*d, u"cbRespTecnico"_s)->setCurrentText(u"Não"_s);
    EXPECT_TRUE(Child<QComboBox>(*d, u"cbTipo"_s)->currentText().isEmpty());
    EXPECT_TRUE(Child<QLineEdit>(*d, u"edtRegistro"_s)->text().isEmpty());
    EXPECT_TRUE(Child<QLineEdit>(*d, u"edtRegistro"_s)->isReadOnly());

    Child<QLineEdit>(*d, u"edtCargo"_s)->setText(u"1"_s);
    // Called directly because setText does not count as finished editing in Qt, so the description
    // would not be looked up by itself.
    d->AtualizarCargo();
    EXPECT_EQ(Child<QLabel>(*d, u"lblCargo"_s)->text(), u"Diretor Presidente"_s);
    Child<QLineEdit>(*d, u"edtCargo"_s)->setText(u"99"_s);
    // An unknown code must not keep the description of the previous one, or the label would name a
    // position that the code does not stand for.
    d->AtualizarCargo();
    EXPECT_TRUE(Child<QLabel>(*d, u"lblCargo"_s)->text().isEmpty());
}

// The name has the first focus, for a new row and an edited one, and Tab walks the
// fields as they are laid out, then the buttons, and comes back to the name.
TEST_F(AdministratorWindows, FocusStartsOnTheNameAndTabFollowsTheLayout)
{
    // The keys are the column names in lower case. The row is a technical officer, so the type and
    // the CRM/CRO are open from the start and take their place in the tab order.
    const QVariantMap editada = {{u"administradorid"_s, 7},
                                 {u"cpf_cnpj"_s, u"52998224725"_s},
                                 {u"nome"_s, u"Ana Souza"_s},
                                 {u"nome_mae"_s, u"Maria Souza"_s},
                                 {u"id_cargo"_s, 2},
                                 {u"responsavel_tecnico"_s, u"Sim"_s},
                                 {u"tipo"_s, u"M-Médico"_s},
                                 {u"registro"_s, u"CRM123"_s},
                                 {u"estrangeiro"_s, u"N"_s}};
    const struct Caso {
        const char *nome;
        QVariantMap linha;
        // The expected stops of one round, without the return to the name. Locked fields are left
        // out: the type and the CRM/CRO for the new row, the CPF for the edited one.
        QStringList ordem;
    } casos[] = {
        // clang-format off
        {"new row: the CPF is typed, no technical officer",
         QVariantMap(),
         {u"edtNome"_s, u"edtNomeMae"_s, u"edtCPF"_s, u"chkEstrangeiro"_s, u"edtCargo"_s, u"btnCargo"_s,
          u"edtInicioMandato"_s, u"edtFinalMandato"_s, u"cbRespTecnico"_s, u"btnOK"_s, u"btnCancel"_s}},
        {"edited technical officer: the CPF is locked",
         editada,
         {u"edtNome"_s, u"edtNomeMae"_s, u"chkEstrangeiro"_s, u"edtCargo"_s, u"btnCargo"_s, u"edtInicioMandato"_s,
          u"edtFinalMandato"_s, u"cbRespTecnico"_s, u"cbTipo"_s, u"edtRegistro"_s, u"btnOK"_s, u"btnCancel"_s}},
        // clang-format on
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TFrmAdministrador d(c.linha);
        d.show();
        // QApplication reports a focus widget only for the active window, so the dialog has to be
        // shown and activated, and the pending events handled, before the focus is read.
        d.activateWindow();
        QApplication::processEvents();
        QStringList visitados;
        // Runs one step more than there are stops, so that the wrap is seen too: 11 stops for the
        // new row give 12 visits, the last of them on the name again.
        for (qsizetype i = 0; i <= c.ordem.size(); ++i) {
            QWidget *foco = QApplication::focusWidget();
            ASSERT_NE(foco, nullptr);
            // Noted before Tab is sent, so the first entry is the field that had the focus when
            // the dialog opened.
            visitados << foco->objectName();
            SendKey(foco, Qt::Key_Tab);
        }
        EXPECT_EQ(visitados, c.ordem + QStringList{u"edtNome"_s});
    }
}

// F5 runs the search of the code field that has the focus, and no other.
TEST_F(AdministratorWindows, F5SearchesTheFocusedCodeField)
{
    struct Caso {
        QString campo;
        // How many searches F5 should start from that field: one from the position code, none from
        // the name.
        int buscas;
    };
    for (const Caso &c : {Caso{u"edtCargo"_s, 1}, Caso{u"edtNome"_s, 0}}) {
        SCOPED_TRACE(c.campo.toStdString());
        TFrmAdministrador d({});
        d.show();
        d.activateWindow();
        QApplication::processEvents();
        QLineEdit *campo = Child<QLineEdit>(d, c.campo);
        campo->setFocus();
        // Without the focus in place F5 could miss its field, and the case that expects no search
        // would pass for the wrong reason.
        ASSERT_TRUE(campo->hasFocus());
        int buscas = 0;
        // Counts clicks on the search button itself, so the test holds only if F5 goes through the
        // button like the mouse does.
        QObject::connect(Child<QPushButton>(d, u"btnCargo"_s), &QPushButton::clicked, &d, [&buscas] { ++buscas; });
        // Has to be arranged before the key is sent, because the search window is modal and
        // SendKey would not return until it closes. Where no search is expected nothing is
        // arranged, so no closer is left waiting.
        if (c.buscas > 0)
            WhenModalThenClose([](QWidget *) {}); // the search window
        SendKey(campo, Qt::Key_F5);
        EXPECT_EQ(buscas, c.buscas);
    }
}

} // namespace frm_administrador_test
