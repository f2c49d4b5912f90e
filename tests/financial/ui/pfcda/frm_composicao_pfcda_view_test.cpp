// The PFCDA window offscreen from its navigation node in 2018 and 2019: the captions
// of each part, the dialog by part, the delete question, the copy and the print.
#include "entities/model/entities_services.h"
#include "financial/ui/pfcda/frm_composicao_pfcda.h"
#include "financial/ui/pfcda/frm_composicao_pfcda_view.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/report/kv_report_model.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_view_router.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_section_view.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace frm_composicao_pfcda_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Reaches the PFCDA window through its navigation node and exercises its two parts, FCP and FCA,
// each with its own grid and actions. The actions open a dialog through a replaceable executor, so
// a test fills the dialog in a callback and hands back its result without a modal loop. Both parts
// store into one table, which is compared as text after the edits. The quarter has to exist before
// the window opens, and rows that the window should load must be inserted earlier still.
class PFCDAView : public SecaoViewTest {
protected:
    std::unique_ptr<TFrmComposicaoPFCDAView> abrir(const QString &trimestre, bool criar = true)
    {
        // A test that inserts its own rows first has already created the quarter and passes false,
        // so it is not created twice.
        if (criar)
            TornarAtual(trimestre);
        TKVApplication::GetInstance()->SetVar(KVAppVars::NomeOperadora, u"OPERADORA DE TESTE S.A."_s);
        TKVApplication::GetInstance()->SetVar(KVAppVars::CnpjOperadora, u"12345678000195"_s);
        // The class name comes from the node and is used to create the window, so a node that
        // leads elsewhere fails here.
        const QString classe = ClasseDoNo(trimestre, u"Programas-Fundos Comuns"_s);
        EXPECT_EQ(classe, u"TFrmComposicaoPFCDAView"_s);
        return Mostrar<TFrmComposicaoPFCDAView>(KVViewRegistry::Create(classe));
    }
    static QStringList titulos(const QTableWidget *g)
    {
        QStringList out;
        for (int c = 0; c < g->columnCount(); ++c)
            out << g->horizontalHeaderItem(c)->text();
        return out;
    }
    // The whole table as text, one line per row with the values separated by bars.
    QString banco() const { return db.Conteudo({u"ComposicaoPFCDA"_s}); }
};

// The grid and actions of a part ("FCP" or "FCA"), found by their names.
struct TParteVista {
    // These pointers belong to the window and are valid only as long as it lives.
    QTableWidget *Grade;
    QAction *Novo, *Editar, *Excluir, *Imprimir, *Copiar;
};

TParteVista parte(const QObject &w, const QString &t)
{
    // The names end in the part's code, as in cxGridFCA. The order must follow the struct's
    // fields: the five actions share one type, so the compiler would accept two of them swapped.
    return {Child<QTableWidget>(w, u"cxGrid"_s + t),
            Child<QAction>(w, u"alNovo"_s + t),
            Child<QAction>(w, u"alEditar"_s + t),
            Child<QAction>(w, u"alExcluir"_s + t),
            Child<QAction>(w, u"alImprimir"_s + t),
            Child<QAction>(w, u"alCopiar"_s + t)};
}

} // namespace

TEST_F(PFCDAView, TheCaptionsOfEachPartByQuarter)
{
    // Between the two quarters just the account codes in the balance captions change; the first
    // column differs between the parts, not between the quarters.
    const struct {
        const char *trimestre;
        QStringList fcp, fca;
    } casos[] = {
        // clang-format off
        {"201804",
         {u"CNPJ ou nº Registro ANS\nda Administradora"_s, u"Denominação do Programa/Fundo"_s,
          u"Saldo Credor\n(1239XX088)"_s, u"Saldo Devedor\n(2138X9081)"_s},
         {u"Registro ANS das OPS\nParticipanteS"_s, u"Denominação do Programa/Fundo"_s, u"Saldo Credor\n(1243X9088)"_s,
          u"Saldo Devedor\n(214889081)"_s}},
        {"201904",
         {u"CNPJ ou nº Registro ANS\nda Administradora"_s, u"Denominação do Programa/Fundo"_s,
          u"Saldo Credor\n(1239XX82)"_s, u"Saldo Devedor\n(2138X9082)"_s},
         {u"Registro ANS das OPS\nParticipanteS"_s, u"Denominação do Programa/Fundo"_s, u"Saldo Credor\n(1241X9082)"_s,
          u"Saldo Devedor\n(214889082)"_s}},
        // clang-format on
    };
    for (const auto &c : casos) {
        // Adds the quarter to a failure's output, since both cases run through the same checks.
        SCOPED_TRACE(c.trimestre);
        auto w = abrir(QString::fromLatin1(c.trimestre));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(titulos(parte(*w, u"FCP"_s).Grade), c.fcp);
        EXPECT_EQ(titulos(parte(*w, u"FCA"_s).Grade), c.fca);
        // Without any record there is nothing to print or edit.
        EXPECT_FALSE(parte(*w, u"FCP"_s).Imprimir->isEnabled());
        EXPECT_FALSE(parte(*w, u"FCA"_s).Editar->isEnabled());
    }
}

TEST_F(PFCDAView, TheDialogByPartDeletePrintAndCopy)
{
    auto w = abrir(u"201904"_s);
    ASSERT_NE(w, nullptr);
    const auto fca = parte(*w, u"FCA"_s);
    const auto fcp = parte(*w, u"FCP"_s);
    // Replaces the way the window runs its dialog. The callback stays in force until the next
    // call, and the value it returns is what the window receives as the dialog's result.
    w->DefinirExecutar([&](QDialog &dlg) {
        // A cast to a reference throws if the window hands over some other kind of dialog, so the
        // test cannot go on with the wrong one.
        auto &d = dynamic_cast<TFrmComposicaoPFCDA &>(dlg);
        // isVisibleTo tells whether the button would appear along with the dialog, so it works
        // even if the dialog itself has not been shown. This part offers just the ANS
        // registration.
        EXPECT_FALSE(Child<QRadioButton>(d, u"rbCNPJ"_s)->isVisibleTo(&d));
        EXPECT_TRUE(Child<QRadioButton>(d, u"rbRegistroANS"_s)->isChecked());
        // Pressed with every field empty. The registration is checked before the name, so filling
        // one field at a time brings out the messages in that order.
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(m_ui->LastText(), u"Não foi informado o Registro ANS"_s);
        Child<QLineEdit>(d, u"edtRegistroANS"_s)->setText(u"001234"_s);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(m_ui->LastText(), u"Não foi informado a denominação"_s);
        Child<QLineEdit>(d, u"edtProgramaFundo"_s)->setText(u"FUNDO ADMINISTRADO"_s);
        Child<QLineEdit>(d, u"edtSaldoCredor"_s)->setText(u"1.500,00"_s);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        return d.result();
    });
    fca.Novo->trigger();
    ASSERT_EQ(fca.Grade->rowCount(), 1);
    // Typed as 001234 and shown with its check digit set apart, as 00123-4.
    EXPECT_EQ(fca.Grade->item(0, 0)->text(), u"00123-4"_s);
    EXPECT_EQ(fca.Grade->item(0, 2)->text(), u"1.500,00"_s);
    // Printing becomes available in the other part too, although that one is still empty, while
    // editing depends on the part's own records.
    EXPECT_TRUE(fcp.Imprimir->isEnabled());
    EXPECT_FALSE(fcp.Editar->isEnabled());

    w->DefinirExecutar([&](QDialog &dlg) {
        auto &d = dynamic_cast<TFrmComposicaoPFCDA &>(dlg);
        EXPECT_TRUE(Child<QRadioButton>(d, u"rbCNPJ"_s)->isVisibleTo(&d));
        Child<QRadioButton>(d, u"rbCNPJ"_s)->setChecked(true);
        // Choosing the CNPJ disables the registration field, so a record carries one kind of
        // identifier.
        EXPECT_FALSE(Child<QLineEdit>(d, u"edtRegistroANS"_s)->isEnabled());
        Child<QLineEdit>(d, u"edtCNPJ"_s)->setText(u"11222333000181"_s);
        Child<QLineEdit>(d, u"edtProgramaFundo"_s)->setText(u"FUNDO COMUM"_s);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        return d.result();
    });
    fcp.Novo->trigger();
    ASSERT_EQ(fcp.Grade->rowCount(), 1);
    EXPECT_EQ(fcp.Grade->item(0, 0)->text(), u"11.222.333/0001-81"_s);
    // The next dialog opens on the stored record, so the callback now checks what was loaded
    // before it changes the balance.
    w->DefinirExecutar([&](QDialog &dlg) {
        auto &d = dynamic_cast<TFrmComposicaoPFCDA &>(dlg);
        EXPECT_TRUE(Child<QRadioButton>(d, u"rbCNPJ"_s)->isChecked());
        EXPECT_EQ(Child<QLineEdit>(d, u"edtCNPJ"_s)->text(), u"11.222.333/0001-81"_s);
        Child<QLineEdit>(d, u"edtSaldoDevedor"_s)->setText(u"3,25"_s);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        return d.result();
    });
    // Emitting the signal stands for a user's double click and opens the edit dialog for the row.
    Q_EMIT fcp.Grade->cellDoubleClicked(0, 1);
    // Identifiers are stored without punctuation and both parts share the table, told apart by FCA
    // and FCP. The edit kept record 2 and changed its debit balance to 3.25.
    EXPECT_EQ(banco(),
              u"ComposicaoPFCDA:1|123456|201904|1500|0|001234|FCA|FUNDO ADMINISTRADO\n"
              "ComposicaoPFCDA:2|123456|201904|0|3.25|11222333000181|FCP|FUNDO COMUM"_s);

    std::vector<TKVReportDocument> docs;
    // Receives the report in place of a preview window. The function refers to the local list, so
    // it must be unregistered before that list goes out of scope.
    KVServiceRegistry::Register(EntitiesServices::ReportPreview,
                                [&](const TKVReportDocument &d, const QString &) { docs.push_back(d); });
    fca.Imprimir->trigger();
    KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
    EXPECT_EQ(docs.size(), 1u) << m_ui->LastText().toStdString();

    // Deleting acts on the current row, so one has to be selected first.
    fcp.Grade->setCurrentCell(0, 0);
    // After No the record must still be there: the same question asked again with Yes then removes
    // it and empties the grid.
    m_ui->QueueAnswer(KVMsg::IdNo);
    fcp.Excluir->trigger();
    EXPECT_EQ(m_ui->LastText(), u"Deseja excluir ?\n\nCNPJ: 11.222.333/0001-81\nDenominação: FUNDO COMUM"_s);
    EXPECT_EQ(m_ui->History().back().caption, u"Excluir Registro"_s);
    m_ui->QueueAnswer(KVMsg::IdYes);
    fcp.Excluir->trigger();
    EXPECT_EQ(fcp.Grade->rowCount(), 0);

    // The copy takes its data from the quarter before the current one, so 2019/03 must exist with
    // a record before the action runs.
    AddQuarter(db, kOp, u"201903"_s);
    db.exec({u"insert into ComposicaoPFCDA values (20, '123456', '201903', 10, 20, '002222', 'FCA', 'ANTERIOR')"_s});
    m_ui->QueueAnswer(KVMsg::IdNo);
    fca.Copiar->trigger();
    EXPECT_EQ(m_ui->LastText(), u"Os dados serão substituídos. \nDeseja continuar?"_s);
    // The refused copy leaves the current record in place.
    EXPECT_EQ(fca.Grade->item(0, 1)->text(), u"FUNDO ADMINISTRADO"_s);
    m_ui->QueueAnswer(KVMsg::IdYes);
    fca.Copiar->trigger();
    EXPECT_EQ(m_ui->LastText(), u"Dados do trimestre anterior copiados com sucesso."_s);
    // The copy replaces what was there and does not add to it, so a single row remains.
    ASSERT_EQ(fca.Grade->rowCount(), 1);
    EXPECT_EQ(fca.Grade->item(0, 1)->text(), u"ANTERIOR"_s);
    // The earlier record had a balance of 10 in this column, and it is not carried over: the copy
    // brings the fund but leaves its credit balance blank.
    EXPECT_TRUE(fca.Grade->item(0, 2)->text().isEmpty());
}

TEST_F(PFCDAView, AFindingsKeySelectsItsFundInItsPart)
{
    // The quarter is created here, not by abrir, so that the three records are in the table when
    // the window loads.
    TornarAtual(u"201904"_s);
    // The markers take the operator and the quarter; the leading number is the record's key, which
    // is what gets looked up below.
    for (const char *linha : {"(1, '%1', '%2', '123456', 'FCA', 'FUNDO A', 1, 0)",
                              "(2, '%1', '%2', '123457', 'FCA', 'FUNDO B', 0, 0)",
                              "(3, '%1', '%2', '11222333000181', 'FCP', 'FUNDO C', 0, 0)"})
        db.exec(
            {u"insert into ComposicaoPFCDA (ComposicaoPFCDAID, id_operadora, id_trimestre, Identificador, PartFundo, "
             "ProgramaFundo, SaldoCredor, SaldoDevedor) values "_s +
             QString::fromLatin1(linha).arg(kOp, u"201904"_s)});
    auto w = abrir(u"201904"_s, false);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(parte(*w, u"FCA"_s).Grade->rowCount(), 2);
    // The key is searched across both parts. Record 2 is the second FCA row, so row 1 becomes
    // current; record 3 is the first row of FCP.
    EXPECT_TRUE(w->SelecionarLinha(u"2"_s));
    EXPECT_EQ(parte(*w, u"FCA"_s).Grade->currentRow(), 1);
    EXPECT_TRUE(w->SelecionarLinha(u"3"_s));
    EXPECT_EQ(parte(*w, u"FCP"_s).Grade->currentRow(), 0);
    // An unknown key and one of another form are both answered with false, so the caller can tell
    // that no row was selected.
    EXPECT_FALSE(w->SelecionarLinha(u"9"_s));
    EXPECT_FALSE(w->SelecionarLinha(u"H:41111101"_s));
}

} // namespace frm_composicao_pfcda_view_test
