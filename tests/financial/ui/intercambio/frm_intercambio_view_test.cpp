// The intercâmbio windows as a user drives them: the quarter's labels, the finder on
// the counterpart, the edit dialog, and the import with its error list.
#include "financial/ui/intercambio/frm_importar_intercambio.h"
#include "financial/ui/intercambio/frm_importar_intercambio_erro.h"
#include "financial/ui/intercambio/frm_intercambio.h"
#include "financial/ui/intercambio/frm_intercambio_view.h"
#include "financial/ui/intercambio/frm_localizar_opsnops.h"
#include "financial/ui/intercambio/intercambio_grade.h"
#include "tests/support/test_intercambio.h"
#include "tests/support/ui/test_child.h"

#include "framework/ui/kv_dataset_model.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace frm_intercambio_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// Drives the receivable and payable windows over a test database, checking both what the widgets
// show and what the table holds. SetUp stores three receivable rows and then builds the view, so
// every fixture test starts from the same list. Dialogs run without a modal loop: a callback given
// to DefinirExecutarDialogo receives the dialog, fills it, clicks a button and returns its result
// to the view. atual reads the outcome from the grid and gravadas from the database. The last test
// builds the error window straight from imported lines, without the fixture.
class JanelaIntercambio : public IntercambioTest {
protected:
    void SetUp() override
    {
        IntercambioTest::SetUp();
        // The quarter is the one written in id_trimestre of the rows below, so the view finds them
        // when it loads.
        Trimestre(u"201203"_s);
        Registrar(regA, cnpjA, u"ALFA SAUDE S.A."_s);
        Registrar(regB, cnpjB, u"BETA ODONTO LTDA"_s);
        // The empty code makes this the counterpart that is no operator: its row carries 'N' and
        // an empty id_operadora_ans.
        Registrar(QString(), cnpjN, u"GAMA CLINICA LTDA"_s);
        // The ids follow the alphabetical order of the names, so grid row n and gravadas().at(n)
        // are the same record until a name changes. The balances add up to 10 + 20 + 30.5 = 60.5,
        // the total the list test expects. All three rows are 'R', which leaves the payable grid
        // empty.
        for (const auto &[id, codigo, cnpj, ops, saldo] : {std::tuple{1, regA, cnpjA, u"S"_s, u"10"_s},
                                                           std::tuple{2, regB, cnpjB, u"S"_s, u"20"_s},
                                                           std::tuple{3, QString(), cnpjN, u"N"_s, u"30.5"_s}})
            db.exec({u"insert into intercambio (intercambioid, id_operadora, id_trimestre, tipo, operadora_ans, cnpj,"
                     u" id_operadora_ans, saldo) values (%1, '123456', '201203', 'R', '%2', '%3', '%4', %5)"_s.arg(id)
                         .arg(ops, cnpj, codigo, saldo)});
        view = std::make_unique<TFrmIntercambioView>();
    }
    void TearDown() override { view.reset(); }

    // Name in the current receivable row, which tells where the finder left the cursor.
    QString atual() const
    {
        return Child<TIntercambioGrade>(*view, u"grdReceber"_s)->LinhaAtual().value(u"nome"_s).toString();
    }
    // One text per row in id order, such as "R|N||<cnpj>|30.50". The coalesce is needed because
    // concatenating a null in SQL gives null, which would lose the whole text of a row without a
    // code.
    QStringList gravadas() const
    {
        return db.texts(u"select tipo || '|' || operadora_ans || '|' || coalesce(id_operadora_ans, '') || '|' || cnpj"
                        u" || '|' || saldo from intercambio order by intercambioid"_s);
    }

    // Tests compare against these members instead of repeating the complete numbers, which the two
    // helpers build from the digits given.
    const QString regA = Registro(u"31111"_s);
    const QString regB = Registro(u"32222"_s);
    const QString cnpjA = Cnpj(u"111111110001"_s);
    const QString cnpjB = Cnpj(u"222222220001"_s);
    const QString cnpjN = Cnpj(u"333333330001"_s);
    std::unique_ptr<TFrmIntercambioView> view;
};

// One window goes through three quarters out of chronological order, so a label left over from the
// previous quarter would show up as a failure.
TEST_F(JanelaIntercambio, LabelsFollowTheQuarterWhateverTheOrder)
{
    const struct {
        const char *trimestre, *receber, *pagar, *norma;
    } casos[] = {
        {"201203", "124119220 + 124219220", "214119200", "IN 46"},
        {"201012", "123411300 + 123412300 + 123421300 + 123422300", "213519300 + 213529300", "IN 36"},
        {"201104", "124119210 + 124219210", "214119210", "IN 46"},
    };
    for (const auto &c : casos) {
        // SetUp has already gone through Trimestre for 201203, so this case only makes it current
        // again.
        if (QString::fromLatin1(c.trimestre) == u"201203"_s)
            SetCurrent(kOp, u"201203"_s);
        else
            Trimestre(QString::fromLatin1(c.trimestre));
        view->show();
        // From the second pass on the window is already visible and show() does nothing, so the
        // labels follow the new quarter only through this explicit load.
        view->Carregar();
        EXPECT_EQ(Child<QLabel>(*view, u"lblContasIntercambioReceber"_s)->text(), QString::fromLatin1(c.receber))
            << c.trimestre;
        EXPECT_EQ(Child<QLabel>(*view, u"lblContasIntercambioPagar"_s)->text(), QString::fromLatin1(c.pagar))
            << c.trimestre;
        // Only the norm's name is looked for, since the label holds a longer sentence.
        EXPECT_TRUE(Child<QLabel>(*view, u"lblIntercambioDiafograma"_s)->text().contains(QString::fromLatin1(c.norma)))
            << c.trimestre;
    }
}

TEST_F(JanelaIntercambio, ListOrderedByNameWithTotalAndActionsOnlyWithRows)
{
    view->show();
    ASSERT_EQ(Child<TIntercambioGrade>(*view, u"grdReceber"_s)->RowCount(), 3);
    EXPECT_EQ(Child<TIntercambioGrade>(*view, u"grdReceber"_s)->Linha(0).value(u"nome"_s).toString(),
              u"ALFA SAUDE S.A."_s);
    EXPECT_EQ(Child<TIntercambioGrade>(*view, u"grdReceber"_s)->Linha(2).value(u"nome"_s).toString(),
              u"GAMA CLINICA LTDA"_s);
    // The label is searched inside the receivable grid rather than the whole view, so the total
    // read belongs to that grid.
    EXPECT_EQ(Child<QLabel>(*Child<TIntercambioGrade>(*view, u"grdReceber"_s), u"lblTotal"_s)->text(),
              u"Total: 60,50"_s);
    EXPECT_TRUE(Child<QAction>(*view, u"alLocalizar"_s)->isEnabled());
    // The actions follow the page in front: the three receivable rows must not keep them enabled
    // once the empty payable page is shown.
    Child<QTabWidget>(*view, u"pgcIntercambio"_s)->setCurrentIndex(1);
    EXPECT_EQ(Child<TIntercambioGrade>(*view, u"grdPagar"_s)->RowCount(), 0);
    EXPECT_FALSE(Child<QAction>(*view, u"alEditar"_s)->isEnabled());
    EXPECT_FALSE(Child<QAction>(*view, u"alLocalizar"_s)->isEnabled());
}

// The static search is checked first on the grid's model, where it returns a row index or -1, and
// then through the dialog, where it moves the current row.
TEST_F(JanelaIntercambio, FinderSearchesTheCounterpartByPrefixIgnoringCase)
{
    view->show();
    using C = TFrmLocalizarOPSNOPS::TCampo;
    const QAbstractItemModel &dados = *Child<TIntercambioGrade>(*view, u"grdReceber"_s)->Dados();
    EXPECT_EQ(TFrmLocalizarOPSNOPS::Localizar(dados, C::Nome, u"beta od"_s), 1);
    // Only the first eight digits are given, and with the CNPJ mask applied, so a partial number
    // with punctuation must still find its row.
    EXPECT_EQ(TFrmLocalizarOPSNOPS::Localizar(dados, C::CNPJ, KVString::FormatMask(cnpjN.left(8), TFormatMask::fmCNPJ)),
              2);
    EXPECT_EQ(TFrmLocalizarOPSNOPS::Localizar(dados, C::RegistroANS, regB.left(4)), 1);
    // The owner's own registration is in every row; only the counterpart's code is searched.
    EXPECT_EQ(TFrmLocalizarOPSNOPS::Localizar(dados, C::RegistroANS, u"1234"_s), -1);

    // Installs the callback, runs the finder and hands back the dialog's result. Should the dialog
    // not open, the result stays at -1 and the comparison with mrOk fails.
    const auto localizar = [&](const QString &radio, const QString &texto) {
        int resultado = -1;
        view->DefinirExecutarDialogo([&](QDialog &d) {
            auto &f = dynamic_cast<TFrmLocalizarOPSNOPS &>(d);
            d.show();
            Child<QRadioButton>(f, radio)->click();
            Child<QLineEdit>(f, u"edtConteudo"_s)->setText(texto);
            Child<QPushButton>(f, u"btnOK"_s)->click();
            // The result can be read here because the click on OK is handled before click()
            // returns.
            resultado = d.result();
            return resultado;
        });
        view->Localizar();
        return resultado;
    };
    EXPECT_EQ(localizar(u"rdbNome"_s, u"gama"_s), KVModalResult::mrOk);
    EXPECT_EQ(atual(), u"GAMA CLINICA LTDA"_s);
    // A text that matches no name still closes the dialog with OK, but the current row stays on
    // GAMA.
    EXPECT_EQ(localizar(u"rdbNome"_s, u"zeta"_s), KVModalResult::mrOk);
    EXPECT_EQ(atual(), u"GAMA CLINICA LTDA"_s);
    // The cursor is on the last row and the match is on the first, so the search must cover rows
    // above the current one too.
    EXPECT_EQ(localizar(u"rdbRegistroANS"_s, regA), KVModalResult::mrOk);
    EXPECT_EQ(atual(), u"ALFA SAUDE S.A."_s);
}

TEST_F(JanelaIntercambio, EditDialog)
{
    view->show();
    // Makes the row current first, because Editar takes the record from the grid's current row.
    // The action given then changes or checks the fields before OK is clicked.
    const auto editar = [&](int row, const std::function<void(TFrmIntercambio &)> &acao) {
        Child<TIntercambioGrade>(*view, u"grdReceber"_s)->SetLinhaAtual(row);
        int resultado = -1;
        view->DefinirExecutarDialogo([&](QDialog &d) {
            auto &f = dynamic_cast<TFrmIntercambio &>(d);
            d.show();
            acao(f);
            Child<QPushButton>(f, u"btnOK"_s)->click();
            resultado = d.result();
            return resultado;
        });
        view->Editar();
        return resultado;
    };
    // A non-operator row opened and confirmed keeps its CNPJ, name and balance.
    EXPECT_EQ(editar(2,
                     [&](TFrmIntercambio &f) {
                         EXPECT_EQ(Child<QComboBox>(f, u"dbeOperadora_Ans"_s)->currentText(), u"Não"_s);
                         EXPECT_EQ(Child<QLineEdit>(f, u"edtNome"_s)->text(), u"GAMA CLINICA LTDA"_s);
                         EXPECT_TRUE(Child<QLineEdit>(f, u"dbeId_Operadora"_s)->isReadOnly());
                     }),
              KVModalResult::mrOk);
    // The two adjacent bars are the empty operator code, and 30.5 reads back with two decimals.
    EXPECT_EQ(gravadas().at(2), u"R|N||"_s + cnpjN + u"|30.50"_s);
    // An operator without code is refused and nothing changes.
    m_ui->ClearHistory();
    // The code belongs to no registered operator, so leaving the field blanks it and shows "?" as
    // the name. OK then meets an empty code and must not close the dialog with mrOk.
    EXPECT_NE(editar(0,
                     [&](TFrmIntercambio &f) {
                         Child<QLineEdit>(f, u"dbeId_Operadora"_s)->setText(u"39999"_s);
                         // Setting the text from code does not fire the field's end-of-editing
                         // signal, so the step that looks up the operator is called by hand.
                         f.SairCodigo();
                         EXPECT_EQ(Child<QLineEdit>(f, u"dbeId_Operadora"_s)->text(), QString());
                         EXPECT_EQ(Child<QLineEdit>(f, u"edtNome"_s)->text(), u"?"_s);
                     }),
              KVModalResult::mrOk);
    // Stops the test here if no message came, since back() on an empty history is undefined.
    ASSERT_FALSE(m_ui->History().empty());
    EXPECT_TRUE(m_ui->History().back().text.contains(u"O código da operadora não foi informado."_s));
    EXPECT_EQ(gravadas().at(0), u"R|S|"_s + regA + u"|"_s + cnpjA + u"|10.00"_s);
    // A code typed short becomes six digits and names its operator.
    const QString regC = Registro(u"04444"_s);
    const QString cnpjC = Cnpj(u"555555550001"_s);
    // The operator has to be registered before the dialog opens, or the lookup in SairCodigo would
    // end in "?" as above.
    Registrar(regC, cnpjC, u"DELTA SAUDE"_s);
    EXPECT_EQ(editar(0,
                     [&](TFrmIntercambio &f) {
                         // Going through an integer drops leading zeros, which gives the short
                         // form a user might type.
                         Child<QLineEdit>(f, u"dbeId_Operadora"_s)->setText(QString::number(regC.toInt()));
                         f.SairCodigo();
                         EXPECT_EQ(Child<QLineEdit>(f, u"dbeId_Operadora"_s)->text(), regC);
                         EXPECT_EQ(Child<QLineEdit>(f, u"edtNome"_s)->text(), u"DELTA SAUDE"_s);
                         Child<QLineEdit>(f, u"dbcSaldo"_s)->setText(u"1.234,56"_s);
                     }),
              KVModalResult::mrOk);
    // Only the code and the balance were typed: the CNPJ in the row changed with the operator, and
    // 1.234,56 was stored as 1234.56.
    EXPECT_EQ(gravadas().at(0), u"R|S|"_s + regC + u"|"_s + cnpjC + u"|1234.56"_s);
}

TEST_F(JanelaIntercambio, ImportShowsTheLinesAndWritesOnlyWhenConfirmedWithoutErrors)
{
    view->show();
    // Two dialogs are nested here: the view opens the import dialog, which in turn opens the error
    // window through its own ExecutarDialogo. The state of the finish button goes out by
    // reference, because that window is gone when the result comes back.
    const auto importar = [&](const QByteArray &conteudo, bool confirmar, bool &concluirHabilitado) {
        const QString arquivo = Arquivo(conteudo);
        int resultado = -1;
        view->DefinirExecutarDialogo([&](QDialog &d) {
            auto &imp = dynamic_cast<TFrmImportarIntercambio &>(d);
            // Must be set before OK is clicked below, as that click is what opens the error
            // window.
            imp.ExecutarDialogo = [&](QDialog &e) {
                auto &erros = dynamic_cast<TFrmImportarIntercambioErro &>(e);
                // Read before either button closes the window. A disabled finish button leads to
                // cancel even when the caller asked to confirm.
                concluirHabilitado = Child<QPushButton>(erros, u"btnConcluir"_s)->isEnabled();
                (confirmar && concluirHabilitado ? Child<QPushButton>(erros, u"btnConcluir"_s)
                                                 : Child<QPushButton>(erros, u"btnCancelar"_s))
                    ->click();
                return e.result();
            };
            d.show();
            Child<QLineEdit>(imp, u"edtNomeArquivo"_s)->setText(arquivo);
            Child<QPushButton>(imp, u"btnOK"_s)->click();
            resultado = d.result();
            return resultado;
        });
        // Goes through the action rather than a method, so the link between the two is tested as
        // well.
        Child<QAction>(*view, u"alImportar"_s)->trigger();
        return resultado;
    };
    // Starts as true so that the false expected after the first import can only come from the
    // callback.
    bool habilitado = true;
    const QStringList antes = gravadas();
    // The first line is good and the second is not. One bad line disables the finish button, and
    // the good line is not written either.
    EXPECT_NE(importar((regA + u";5;AR\n1234;1;AR\n"_s).toUtf8(), true, habilitado), KVModalResult::mrOk);
    EXPECT_FALSE(habilitado);
    EXPECT_EQ(gravadas(), antes);
    EXPECT_EQ(importar((u"\xEF\xBB\xBF"_s + regA + u";5;AR\n"_s + cnpjN + u";1,25;AP\n"_s).toUtf8(), true, habilitado),
              KVModalResult::mrOk);
    EXPECT_TRUE(habilitado);
    // The import replaces the quarter's list: the three seeded rows are gone and two remain. AR is
    // stored as 'R' and AP as 'P', the comma in 1,25 is read as a decimal separator, and the line
    // given by operator code received its CNPJ.
    EXPECT_EQ(db.texts(u"select tipo || '|' || cnpj || '|' || saldo from intercambio order by tipo"_s),
              (QStringList{u"P|"_s + cnpjN + u"|1.25"_s, u"R|"_s + cnpjA + u"|5.00"_s}));
    EXPECT_EQ(Child<TIntercambioGrade>(*view, u"grdReceber"_s)->RowCount(), 1);
}

// Totals cover every line whatever the filter: 10 + 5 = 15 receivable, although the line of 5 is
// in error, and 1234 payable while its line is hidden.
TEST(JanelaErrosIntercambio, TotalsOfAllLinesAndTheErrorFilter)
{
    TIntercambioLinhasImportadas linhas(3);
    linhas[0].Tipo = u"AR"_s;
    linhas[0].Saldo = TKVCurrency::FromInteger(10);
    linhas[1].Tipo = u"AR"_s;
    linhas[1].Saldo = TKVCurrency::FromInteger(5);
    linhas[1].Status = 1;
    linhas[1].Erro = QStringList{u"primeiro"_s, u"segundo"_s};
    linhas[1].Linha_Arquivo = u"x;y"_s;
    linhas[2].Tipo = u"AP"_s;
    linhas[2].Saldo = TKVCurrency::FromInteger(1234);
    TFrmImportarIntercambioErro janela(linhas);
    // The number of errors is handed to the window and agrees with the one line whose Status is 1.
    janela.SetQtdErros(1);
    janela.SetSomenteErros(true);
    EXPECT_EQ(Child<QLabel>(janela, u"lblTotalReceber"_s)->text(), u"Total a Receber: 15,00"_s);
    EXPECT_EQ(Child<QLabel>(janela, u"lblTotalPagar"_s)->text(), u"Total a Pagar: 1.234,00"_s);
    EXPECT_EQ(Child<QLabel>(janela, u"lblTotalErros"_s)->text(), u"Total de Erros: 1"_s);
    // Listadas gives positions in the full set of lines, so the only line left by the filter is 1,
    // not 0.
    EXPECT_EQ(janela.Listadas(), QList<int>{1});
    // The details are filled without a click on the list, with one error message per row of text.
    EXPECT_EQ(Child<QPlainTextEdit>(janela, u"mmErro"_s)->toPlainText(), u"primeiro\nsegundo"_s);
    EXPECT_EQ(Child<QLineEdit>(janela, u"edtLinhaArquivo"_s)->text(), u"x;y"_s);
    janela.SetSomenteErros(false);
    EXPECT_EQ(janela.Listadas(), (QList<int>{0, 1, 2}));
}

} // namespace frm_intercambio_view_test
