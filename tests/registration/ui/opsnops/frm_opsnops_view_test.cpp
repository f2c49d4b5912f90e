// The register window: one list whatever the quarter, the dialog's aids and refusals,
// the finder and the delete question.
#include "financial/ui/intercambio/frm_localizar_opsnops.h"
#include "registration/ui/opsnops/frm_operadora_ans.h"
#include "registration/ui/opsnops/frm_opsnops_view.h"
#include "tests/support/test_intercambio.h"
#include "tests/support/ui/test_child.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace frm_opsnops_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// Fixture with two seeded entries, the operator ALFA under regA and the non-operator GAMA without
// a registration. The tests drive the window through its named actions and editors, and judge the
// outcome by the rows of tb_operadora and the messages kept by m_ui.
class JanelaOPSNOPS : public IntercambioTest {
protected:
    // Both entries go in before the window is built, so a test finds them listed without calling
    // Recarregar.
    void SetUp() override
    {
        IntercambioTest::SetUp();
        Trimestre(u"202301"_s);
        Registrar(regA, cnpjA, u"ALFA SAUDE S.A."_s);
        Registrar(QString(), cnpjN, u"GAMA CLINICA LTDA"_s);
        view = std::make_unique<TFrmOPSNOPSView>();
        view->show();
    }
    void TearDown() override { view.reset(); }

    // Triggers alNovo or alEditar and plays the user's part inside the ExecutarDialogo hook: acao
    // fills the form, then OK is clicked. Returns the dialog's result, or -1 when the action
    // opened no dialog. The hook refers to locals of this call, so a test that later opens a
    // dialog another way must install its own.
    int dialogo(bool novo, const std::function<void(TFrmOperadoraANS &)> &acao)
    {
        int resultado = -1;
        view->ExecutarDialogo = [&](QDialog &d) {
            // The reference cast throws when the action opens a dialog of another class.
            auto &f = dynamic_cast<TFrmOperadoraANS &>(d);
            d.show();
            acao(f);
            Child<QPushButton>(f, u"btnOK"_s)->click();
            resultado = d.result();
            return resultado;
        };
        (novo ? Child<QAction>(*view, u"alNovo"_s) : Child<QAction>(*view, u"alEditar"_s))->trigger();
        return resultado;
    }
    // Gives one text per row, such as "|cnpj|EPSILON||N" for a non-operator without a trade name.
    // Only nome_fantasia is coalesced, because a null operand would make the whole concatenation
    // null. Ordering by the key keeps the seeded rows first.
    QStringList registro() const
    {
        return db.texts(u"select id_operadora || '|' || cpf_cnpj || '|' || nome || '|' || coalesce(nome_fantasia, '')"
                        u" || '|' || operadora_ans from tb_operadora order by tb_operadoraid"_s);
    }
    // Makes each row current in turn and reads it back through LinhaAtual, so the match is made on
    // the window's own idea of the current row. When no name matches, the last row stays current
    // and nothing fails here.
    void selecionar(const QString &nome)
    {
        for (int r = 0; r < view->RowCount(); ++r) {
            Child<QTableView>(*view, u"cxGrid"_s)
                ->setCurrentIndex(Child<QTableView>(*view, u"cxGrid"_s)->model()->index(r, 0));
            if (view->LinhaAtual().value(u"nome"_s).toString() == nome)
                return;
        }
    }

    const QString regA = Registro(u"31111"_s);
    const QString cnpjA = Cnpj(u"111111110001"_s);
    const QString cnpjN = Cnpj(u"333333330001"_s);
    // Left out of SetUp so that tests have a CNPJ no entry holds.
    const QString cnpjM = Cnpj(u"444444440001"_s);
    std::unique_ptr<TFrmOPSNOPSView> view;
};

TEST_F(JanelaOPSNOPS, OneListWhateverTheQuarter)
{
    EXPECT_EQ(view->RowCount(), 2);
    // The entries were registered with the quarter at 202301; an earlier quarter must still list
    // both.
    Trimestre(u"201104"_s);
    view->Recarregar();
    EXPECT_EQ(view->RowCount(), 2);
    selecionar(u"GAMA CLINICA LTDA"_s);
    // The row carries the display word, while the table column holds S or N.
    EXPECT_EQ(view->LinhaAtual().value(u"operadoraans"_s).toString(), u"Não"_s);
}

TEST_F(JanelaOPSNOPS, NewNonOperatorsAreKeptApart)
{
    const auto novo = [&](const QString &cnpj, const QString &nome) {
        return dialogo(true, [&](TFrmOperadoraANS &f) {
            EXPECT_EQ(Child<QComboBox>(f, u"cbOperadoraANS"_s)->currentText(), u"Sim"_s);
            // Index 1 is "Não"; choosing it locks the registration number, which a non-operator
            // does not have.
            Child<QComboBox>(f, u"cbOperadoraANS"_s)->setCurrentIndex(1);
            EXPECT_TRUE(Child<QLineEdit>(f, u"edtRegistroANS"_s)->isReadOnly());
            Child<QLineEdit>(f, u"edtCNPJ"_s)->setText(cnpj);
            Child<QLineEdit>(f, u"edtNome"_s)->setText(nome);
            // Setting the text in code moves no focus, so the exit handler is called by hand. The
            // rows below show a trade name of DELTA for DELTA LAB and none for the single word
            // EPSILON.
            f.SairNome();
        });
    };
    EXPECT_EQ(novo(cnpjM, u"DELTA LAB"_s), KVModalResult::mrOk);
    EXPECT_EQ(novo(Cnpj(u"555555550001"_s), u"EPSILON"_s), KVModalResult::mrOk);
    EXPECT_EQ(
        registro().mid(2),
        (QStringList{u"|"_s + cnpjM + u"|DELTA LAB|DELTA|N"_s, u"|"_s + Cnpj(u"555555550001"_s) + u"|EPSILON||N"_s}));
    // The CNPJ of an entry is refused on insert.
    m_ui->ClearHistory();
    // cnpjA belongs to an operator and the new entry is a non-operator, so the check covers both
    // kinds.
    EXPECT_NE(novo(cnpjA, u"OUTRA"_s), KVModalResult::mrOk);
    ASSERT_FALSE(m_ui->History().empty());
    EXPECT_TRUE(m_ui->History().back().text.contains(u"Já existe uma Instituição com este CNPJ."_s));
    // Two seeded rows plus the two accepted above; the refused one left nothing behind.
    EXPECT_EQ(registro().size(), 4);
}

TEST_F(JanelaOPSNOPS, RegistrationAidsAndItsDuplicate)
{
    EXPECT_NE(dialogo(true,
                      [&](TFrmOperadoraANS &f) {
                          Child<QLineEdit>(f, u"edtRegistroANS"_s)->setText(u"1234"_s);
                          f.SairRegistro();
                          EXPECT_EQ(Child<QLineEdit>(f, u"edtRegistroANS"_s)->text(), u"001234"_s);
                          // The CNPJ is free and the registration is ALFA's, so only the
                          // registration can cause the refusal.
                          Child<QLineEdit>(f, u"edtRegistroANS"_s)->setText(regA);
                          Child<QLineEdit>(f, u"edtCNPJ"_s)->setText(cnpjM);
                          Child<QLineEdit>(f, u"edtNome"_s)->setText(u"NOVA"_s);
                      }),
              KVModalResult::mrOk);
    EXPECT_TRUE(m_ui->History().back().text.contains(u"Já existe uma Operadora ANS com este Código."_s));
    // Editing the non-operator into an operator of a new registration.
    selecionar(u"GAMA CLINICA LTDA"_s);
    const QString novoRegistro = Registro(u"35555"_s);
    EXPECT_EQ(dialogo(false,
                      [&](TFrmOperadoraANS &f) {
                          EXPECT_EQ(Child<QComboBox>(f, u"cbOperadoraANS"_s)->currentText(), u"Não"_s);
                          Child<QComboBox>(f, u"cbOperadoraANS"_s)->setCurrentIndex(0);
                          EXPECT_FALSE(Child<QLineEdit>(f, u"edtRegistroANS"_s)->isReadOnly());
                          Child<QLineEdit>(f, u"edtRegistroANS"_s)->setText(novoRegistro);
                      }),
              KVModalResult::mrOk);
    // The edit changes GAMA's row in place: there are still two rows, and its CNPJ, name and trade
    // name are kept.
    EXPECT_EQ(registro(),
              (QStringList{regA + u"|"_s + cnpjA + u"|ALFA SAUDE S.A.|ALFA|S"_s,
                           novoRegistro + u"|"_s + cnpjN + u"|GAMA CLINICA LTDA|GAMA|S"_s}));
}

TEST_F(JanelaOPSNOPS, FinderAndDeleteQuestion)
{
    int resultado = -1;
    view->ExecutarDialogo = [&](QDialog &d) {
        auto &f = dynamic_cast<TFrmLocalizarOPSNOPS &>(d);
        d.show();
        Child<QRadioButton>(f, u"rdbCNPJ"_s)->click();
        // Five leading characters are enough for the finder to land on GAMA.
        Child<QLineEdit>(f, u"edtConteudo"_s)->setText(cnpjN.left(5));
        Child<QPushButton>(f, u"btnOK"_s)->click();
        resultado = d.result();
        return resultado;
    };
    Child<QAction>(*view, u"alLocalizar"_s)->trigger();
    EXPECT_EQ(resultado, KVModalResult::mrOk);
    EXPECT_EQ(view->LinhaAtual().value(u"nome"_s).toString(), u"GAMA CLINICA LTDA"_s);
    // The answer must be queued before the trigger, since the question is asked while the action
    // runs. The deletion applies to the row the finder made current.
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QAction>(*view, u"alExcluir"_s)->trigger();
    EXPECT_EQ(m_ui->History().front().text,
              u"Deseja excluir a OPS / não OPS ?\n\nNome: GAMA CLINICA LTDA\nCNPJ:"_s +
                  KVString::FormatMask(cnpjN, TFormatMask::fmCNPJ));
    EXPECT_EQ(registro(), QStringList{regA + u"|"_s + cnpjA + u"|ALFA SAUDE S.A.|ALFA|S"_s});
}

} // namespace frm_opsnops_view_test
