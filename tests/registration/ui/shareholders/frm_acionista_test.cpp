/*
 * Exercises the shareholder list, the shareholder dialog and the totals dialog against a test
 * database. They share two tables: one row of totals for the quarter and one row per holder, whose
 * percentages depend on that total. The tests seed both tables, act through the widgets and
 * compare the rows as short strings, so that an unwanted change to a derived column shows up as
 * well. The derived columns are filled by TAcionistaGravacao::Recalcular, which has to run after
 * rows are inserted by hand.
 */
#include "registration/shareholders/acionista_gravacao.h"
#include "registration/ui/registration_views.h"
#include "registration/ui/shareholders/frm_acionista.h"
#include "registration/ui/shareholders/frm_acionista_total.h"
#include "registration/ui/shareholders/frm_acionista_view.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "framework/system/kv_system_strings.h"
#include "tests/support/ui/test_registration_window.h"
#include "tests/support/ui/test_child.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace frm_acionista_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

const QString kCpfA = u"52998224725"_s;
const QString kCpfB = u"11144477735"_s;

class ShareholderWindows : public RegistrationWindowTest {
protected:
    // A total of 1000 quotas, not dispersed, with two holders of 600 and 40.
    void Semear(const QString &pulverizado = u"Não"_s, qint64 a = 600, qint64 b = 40)
    {
        // Only the entered values are written: the used and remaining quotas and the percentages
        // are left to the recalculation. With the defaults it gives 640 used, 360 remaining and
        // 64.00 percent.
        db.exec({u"insert into acionista_total (id_operadora, id_trimestre, pulverizado, quotas_total) values"
                 u" ('123456', '202301', '%1', 1000)"_s.arg(pulverizado),
                 u"insert into acionista (id_operadora, id_trimestre, cpf_cnpj, tipo_pessoa, nome, quantidade) values"
                 u" ('123456', '202301', '%1', 'Física', 'Ana Souza', %2)"_s.arg(kCpfA)
                     .arg(a),
                 u"insert into acionista (id_operadora, id_trimestre, cpf_cnpj, tipo_pessoa, nome, quantidade) values"
                 u" ('123456', '202301', '%1', 'Física', 'Bruno Lima', %2)"_s.arg(kCpfB)
                     .arg(b)});
        TAcionistaGravacao::Recalcular();
    }

    // Returns the holder's row as a map keyed by lower-case column name, the form in which the
    // dialog takes a row to edit. An unknown CPF gives an empty map, which the dialog treats as a
    // new shareholder.
    QVariantMap linha(const QString &cpf) const
    {
        QSqlQuery q = db.query(u"select * from acionista where cpf_cnpj = '"_s + cpf + u"'"_s);
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i).toLower(), q.value(i));
        return m;
    }

    // "pulverizado|total|usadas|restante|percentual" of the totals row.
    QString totais() const
    {
        // In SQL a null operand makes the whole concatenation null, so the columns that may be
        // unset are read as 0.
        return db.scalar(u"select pulverizado || '|' || coalesce(quotas_total, 0) || '|' || coalesce(quotas_usadas, 0)"
                         u" || '|' || coalesce(quotas_restante, 0) || '|' || coalesce(percentual_usado, 0)"
                         u" from acionista_total"_s);
    }

    QStringList percentuais() const
    {
        // Ordered by name so that the list can be compared with a fixed one.
        return db.texts(u"select nome || '=' || percentual from acionista order by nome"_s);
    }
};

TEST_F(ShareholderWindows, NewQuarterAsksForTheQuotasFirst)
{
    RegistrationViews::Register();
    std::unique_ptr<QWidget> w(KVViewRegistry::Create(DiopsViews::TfrmAcionistaView));
    auto *view = qobject_cast<TfrmAcionistaView *>(w.get());
    ASSERT_NE(view, nullptr);
    view->show();
    // A new quarter starts as fully dispersed with no quotas, and both facts stand in the way of
    // adding a shareholder.
    EXPECT_EQ(totais(), u"Sim|0|0|0|0.00"_s);
    EXPECT_EQ(Child<QLineEdit>(*view, u"edtPulverizado"_s)->text(), u"Sim"_s);

    struct Case {
        const char *name;
        // The updates build on each other. At first the total is 0 and the quarter is dispersed,
        // and the message about the total wins. The second case sets 1000 quotas and leaves the
        // dispersal, so that message is the one that remains.
        const char *update;
        QString warning;
    } cases[] = {
        // clang-format off
        {"no total", nullptr,
         u"Não foi informada a quantidade de Quotas !\r\n\r\nInforme o Total de Ações/Quotas em \"Editar Totais...\","
         u" acima da lista, e depois cadastre os acionistas."_s},
        {"dispersed", "update acionista_total set quotas_total = 1000",
         u"Para a opção pulverizado não pode cadastrar acionistas !\r\n\r\nPara cadastrá-los, escolha \"Não\" em"
         u" Totalmente Pulverizado em \"Editar Totais...\", acima da lista."_s},
        // clang-format on
    };
    int dialogos = 0;
    // Takes the place of running the dialog. Here it only counts, so that dialogos staying at 0
    // proves that the warning came instead of the dialog.
    view->ExecutarDialogo = [&](QDialog &d) {
        ++dialogos;
        return 0;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.update)
            db.exec({QString::fromUtf8(c.update)});
        Child<QAction>(*view, u"alNovo"_s)->trigger();
        EXPECT_EQ(scripted.ui().LastText(), c.warning);
        EXPECT_EQ(scripted.ui().History().back().caption, u"Atenção"_s);
        EXPECT_EQ(dialogos, 0);
    }
    view->ExecutarDialogo = [&](QDialog &d) {
        d.show();
        // The same hook serves both dialogs the view opens and fills in whichever one it is given.
        if (auto *t = dynamic_cast<TFrmAcionistaTotal *>(&d)) {
            Child<QComboBox>(t, u"cbPulverizado"_s)->setCurrentText(u"Não"_s);
            Child<QLineEdit>(*t, u"edtQuotasTotal"_s)->setText(u"1000"_s);
        } else if (auto *a = dynamic_cast<TfrmAcionista *>(&d)) {
            Child<QLineEdit>(*a, u"edtCPFCNPJ"_s)->setText(kCpfA);
            Child<QLineEdit>(*a, u"edtNome"_s)->setText(u"Ana Souza"_s);
            Child<QLineEdit>(*a, u"edtQuantidade"_s)->setText(u"250"_s);
        }
        Child<QPushButton>(d, u"btnOK"_s)->click();
        // Handed back to the view as the dialog's outcome. If OK is refused, the result stays at
        // 0, which is QDialog's Rejected.
        const int r = d.result();
        return r;
    };
    Child<QAction>(*view, u"alEditarTotais"_s)->trigger();
    EXPECT_EQ(totais(), u"Não|1000|0|1000|0.00"_s);
    EXPECT_EQ(Child<QLineEdit>(*view, u"edtPulverizado"_s)->text(), u"Não"_s);
    Child<QAction>(*view, u"alNovo"_s)->trigger();
    // 250 of 1000 quotas is 25.00 percent, and 750 remain for the totals below.
    EXPECT_EQ(percentuais(), QStringList{u"Ana Souza=25.00"_s}) << scripted.ui().LastText().toStdString();
    EXPECT_EQ(totais(), u"Não|1000|250|750|25.00"_s);
    EXPECT_EQ(view->RowCount(), 1);
    EXPECT_EQ(Child<QLineEdit>(*view, u"edtQuotasRestante"_s)->text(), QLocale().toString(750));
    // The list adds a formatted document column next to the stored digits.
    EXPECT_EQ(view->LinhaAtual().value(u"fcpf_cnpj"_s).toString(), u"529.982.247-25"_s);
}

TEST_F(ShareholderWindows, ShareholderDialogRules)
{
    Semear();
    // The limits in the cases are worked out from these figures, so a different seed stops the
    // test here.
    ASSERT_EQ(totais(), u"Não|1000|640|360|64.00"_s);
    // An edited holder may use its own quotas again along with the free ones: 600 plus 360 makes
    // 960 the highest quantity accepted, and 961 is refused. A new company with 100 raises the
    // used quotas from 640 to 740. A refused entry must leave the totals exactly as seeded.
    struct Case {
        const char *name;
        QString editar; // empty: a new shareholder
        QString tipo;
        QString documento;
        QString nome;
        QString quantidade;
        QString alerta; // empty: saved
        QString totaisDepois;
    } cases[] = {
        // clang-format off
        {"own quotas plus the remaining ones",
         kCpfA,
         u"Física"_s,
         kCpfA,
         u"Ana Souza"_s,
         u"960"_s,
         {},
         u"Não|1000|1000|0|100.00"_s},
        {"one more than that", kCpfA, u"Física"_s, kCpfA, u"Ana Souza"_s, u"961"_s,
         u"A quantidade de cotas que você lançou é maior que as Restantes (960)"_s, u"Não|1000|640|360|64.00"_s},
        {"the operator's own CNPJ",
         {},
         u"Jurídica"_s,
         kCnpjOperadora,
         u"Tesouraria Ltda"_s,
         u"10"_s,
         u"A ANS não aceita lançamentos com o CNPJ da própria operadora"_s,
         u"Não|1000|640|360|64.00"_s},
        {"a CPF already registered",
         {},
         u"Física"_s,
         kCpfB,
         u"Outro Nome"_s,
         u"10"_s,
         u"Já existe um Acionista com este CPF/CNPJ(111.444.777-35). Nome: Bruno Lima"_s,
         u"Não|1000|640|360|64.00"_s},
        {"a company",
         {},
         u"Jurídica"_s,
         u"11222333000181"_s,
         u"Empresa Socia Ltda"_s,
         u"100"_s,
         {},
         u"Não|1000|740|260|74.00"_s},
        {"points that group no thousands", kCpfA, u"Física"_s, kCpfA, u"Ana Souza"_s, u"9.60"_s,
         u"A Quantidade de Ações/Cotas \"9.60\" não é um número inteiro."_s, u"Não|1000|640|360|64.00"_s},
        {"a decimal comma is no whole quantity", kCpfA, u"Física"_s, kCpfA, u"Ana Souza"_s, u"1,5"_s,
         u"A Quantidade de Ações/Cotas \"1,5\" não é um número inteiro."_s, u"Não|1000|640|360|64.00"_s},
        {"nothing typed", kCpfA, u"Física"_s, kCpfA, u"Ana Souza"_s, QString(),
         u"Não foi informada a Quantidade de Ações/Cotas."_s, u"Não|1000|640|360|64.00"_s},
        {"a whole number within the remaining quotas", kCpfA, u"Física"_s, kCpfA, u"Ana Souza"_s, u"900"_s,
         {}, u"Não|1000|940|60|94.00"_s},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases are saved, so each one starts from freshly seeded tables.
        db.exec({u"delete from acionista"_s, u"delete from acionista_total"_s});
        Semear();
        scripted.ui().ClearHistory();
        Aberto<TfrmAcionista> d{c.editar.isEmpty() ? QVariantMap() : linha(c.editar)};
        // The type and the document can be chosen only for a new shareholder. When editing, the
        // document is locked and the case's value for it is not typed.
        if (c.editar.isEmpty()) {
            Child<QComboBox>(*d, u"cbTipoPessoa"_s)->setCurrentText(c.tipo);
            Child<QLineEdit>(*d, u"edtCPFCNPJ"_s)->setText(c.documento);
        } else {
            EXPECT_TRUE(Child<QLineEdit>(*d, u"edtCPFCNPJ"_s)->isReadOnly());
        }
        Child<QLineEdit>(*d, u"edtNome"_s)->setText(c.nome);
        Child<QLineEdit>(*d, u"edtQuantidade"_s)->setText(c.quantidade);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        if (c.alerta.isEmpty()) {
            EXPECT_EQ(d.resultado, KVModalResult::mrOk) << scripted.ui().LastText().toStdString();
        } else {
            EXPECT_EQ(d.resultado, -1);
            ASSERT_FALSE(scripted.ui().History().empty());
            EXPECT_TRUE(scripted.ui().LastText().contains(c.alerta)) << scripted.ui().LastText().toStdString();
        }
        // Compared after refusals too, where the totals must not have moved.
        EXPECT_EQ(totais(), c.totaisDepois);
    }
}

TEST_F(ShareholderWindows, AShareAtTheHalfShowsAndKeepsTheEvenHundredth)
{
    db.exec({u"insert into acionista_total (id_operadora, id_trimestre, pulverizado, quotas_total) values"
             u" ('123456', '202301', 'Não', 20000)"_s});
    TAcionistaGravacao::Recalcular();
    struct Case {
        QString documento, quantidade;
        double percentual;
    } cases[] = {{kCpfA, u"1001"_s, 5.0}, {kCpfB, u"25"_s, 0.12}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quantidade.toStdString());
        // The dialogs are saved one after the other into the same quarter, so the second adds its
        // 25 quotas to the 1001 already there.
        Aberto<TfrmAcionista> d{QVariantMap()};
        Child<QLineEdit>(*d, u"edtCPFCNPJ"_s)->setText(c.documento);
        Child<QLineEdit>(*d, u"edtNome"_s)->setText(u"Ana Souza"_s);
        Child<QLineEdit>(*d, u"edtQuantidade"_s)->setText(c.quantidade);
        // Setting the text from code emits no textEdited signal, so the percentage is worked out
        // explicitly before the label is read.
        d->CalcularPercentual();
        EXPECT_EQ(Child<QLabel>(*d, u"lblPercentual"_s)->text(), QLocale().toString(c.percentual, 'f', 2) + u" %"_s);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(d.resultado, KVModalResult::mrOk) << scripted.ui().LastText().toStdString();
    }
    // 1001 of 20000 is 5,005 % and 25 of 20000 is 0,125 %: both halves go to the even hundredth.
    EXPECT_EQ(db.texts(u"select quantidade || '=' || percentual from acionista order by quantidade"_s),
              (QStringList{u"25=0.12"_s, u"1001=5.00"_s}));
    // 5.12 is the sum of the two rounded percentages, 5.00 and 0.12. Dividing 1026 by 20000 would
    // give 5.13, so the total must be added up from the holders' rows.
    EXPECT_EQ(totais(), u"Não|20000|1026|18974|5.12"_s);
}

TEST_F(ShareholderWindows, NaturalPersonKeepsElevenDigits)
{
    Semear();
    Aberto<TfrmAcionista> d{QVariantMap()};
    Child<QComboBox>(*d, u"cbTipoPessoa"_s)->setCurrentText(u"Jurídica"_s);
    Child<QLineEdit>(*d, u"edtCPFCNPJ"_s)->setText(u"11222333000181"_s);
    Child<QComboBox>(*d, u"cbTipoPessoa"_s)->setCurrentText(u"Física"_s);
    // Of the fourteen digits typed as a company, the first eleven remain once the type becomes
    // Física.
    EXPECT_EQ(KVString::RetornaNumerico(Child<QLineEdit>(*d, u"edtCPFCNPJ"_s)->text()), u"11222333000"_s);
}

TEST_F(ShareholderWindows, TotalsDialogRules)
{
    // Dispersal is refused only above 5 percent: a holder of 50 in 1000 sits exactly on the limit
    // and passes, while one of 600 does not. Raising the total to 3000 turns 600 and 40 into 20.00
    // and 1.33 percent, 21.33 together. A point that groups thousands is read as such, so "2.000"
    // is two thousand, whereas "1000,5" is refused as not whole.
    struct Case {
        const char *name;
        qint64 a, b;         // the two holders' quantities out of 1000
        QString pulverizado; // chosen in the dialog
        QString total;
        int resposta;  // to the delete question (0: none asked)
        QString aviso; // empty: saved
        QString totaisDepois;
        QStringList percentuaisDepois;
    } cases[] = {
        // clang-format off
        {"dispersed with a holder above 5 %",
         600,
         40,
         u"Sim"_s,
         u"1000"_s,
         0,
         u"A operadora possui 1 quotista(s) com mais de 5%. Não pode pulverizar."_s,
         u"Não|1000|640|360|64.00"_s,
         {u"Ana Souza=60.00"_s, u"Bruno Lima=4.00"_s}},
        {"a total below the used quotas",
         600,
         40,
         u"Não"_s,
         u"500"_s,
         0,
         u"A quantidade de cotas total, não pode ser menor que as já lançadas (640)"_s,
         u"Não|1000|640|360|64.00"_s,
         {u"Ana Souza=60.00"_s, u"Bruno Lima=4.00"_s}},
        {"a raised total lowers the percentages",
         600,
         40,
         u"Não"_s,
         u"3000"_s,
         0,
         {},
         u"Não|3000|640|2360|21.33"_s,
         {u"Ana Souza=20.00"_s, u"Bruno Lima=1.33"_s}},
        {"dispersed, all at 5 % or less, Yes deletes them",
         50,
         30,
         u"Sim"_s,
         u"1000"_s,
         KVMsg::IdYes,
         {},
         u"Sim|1000|0|1000|0.00"_s,
         {}},
        {"a total with a decimal comma",
         600,
         40,
         u"Não"_s,
         u"1000,5"_s,
         0,
         u"O Total de Ações/Quotas \"1000,5\" não é um número inteiro."_s,
         u"Não|1000|640|360|64.00"_s,
         {u"Ana Souza=60.00"_s, u"Bruno Lima=4.00"_s}},
        {"a total grouped by points",
         600,
         40,
         u"Não"_s,
         u"2.000"_s,
         0,
         {},
         u"Não|2000|640|1360|32.00"_s,
         {u"Ana Souza=30.00"_s, u"Bruno Lima=2.00"_s}},
        {"dispersed, all at 5 % or less, No keeps them",
         50,
         30,
         u"Sim"_s,
         u"1000"_s,
         KVMsg::IdNo,
         {},
         u"Sim|1000|80|920|8.00"_s,
         {u"Ana Souza=5.00"_s, u"Bruno Lima=3.00"_s}},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db.exec({u"delete from acionista"_s, u"delete from acionista_total"_s});
        // Always seeded as not dispersed, so the dispersed cases test the change made in the
        // dialog.
        Semear(u"Não"_s, c.a, c.b);
        scripted.ui().ClearHistory();
        // An answer is queued only where the question is expected, so that none is left over for a
        // later case.
        if (c.resposta)
            scripted.ui().QueueAnswer(c.resposta);
        Aberto<TFrmAcionistaTotal> d;
        Child<QComboBox>(*d, u"cbPulverizado"_s)->setCurrentText(c.pulverizado);
        Child<QLineEdit>(*d, u"edtQuotasTotal"_s)->setText(c.total);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        if (c.aviso.isEmpty()) {
            EXPECT_EQ(d.resultado, KVModalResult::mrOk) << scripted.ui().LastText().toStdString();
        } else {
            EXPECT_EQ(d.resultado, -1);
            ASSERT_FALSE(scripted.ui().History().empty());
            EXPECT_TRUE(scripted.ui().LastText().contains(c.aviso)) << scripted.ui().LastText().toStdString();
        }
        if (c.resposta) {
            // The question must be the last message, so nothing else is shown after the user's
            // answer, whether Yes or No.
            EXPECT_TRUE(scripted.ui().LastText().contains(u"Deseja excluir os acionistas atualmente cadastrados ?"_s));
        }
        EXPECT_EQ(totais(), c.totaisDepois);
        // Tells Yes from No after dispersal: Yes leaves the list empty, and No keeps both holders
        // with their 5.00 and 3.00 percent.
        EXPECT_EQ(percentuais(), c.percentuaisDepois);
    }
}

TEST_F(ShareholderWindows, DeleteRecalculatesTheTotals)
{
    Semear();
    RegistrationViews::Register();
    std::unique_ptr<QWidget> w(KVViewRegistry::Create(DiopsViews::TfrmAcionistaView));
    auto *view = qobject_cast<TfrmAcionistaView *>(w.get());
    ASSERT_NE(view, nullptr);
    view->show();
    ASSERT_EQ(view->RowCount(), 2);
    scripted.ui().QueueAnswer(KVMsg::IdYes);
    Child<QAction>(*view, u"alExcluir"_s)->trigger();
    // Nothing is selected by the test, so the deletion applies to the row that is current when the
    // list opens, Ana Souza's.
    EXPECT_EQ(scripted.ui().History().back().text, u"Deseja excluir o Acionista \"Ana Souza\" ?"_s);
    // Only the 40 quotas of the other holder remain in use, which frees 960 of the 1000.
    EXPECT_EQ(totais(), u"Não|1000|40|960|4.00"_s);
    // The field above the list must follow the deletion without the view being reopened.
    EXPECT_EQ(Child<QLineEdit>(*view, u"edtPercentualUsado"_s)->text(), QLocale().toString(4.0, 'f', 2));
}

} // namespace frm_acionista_test
