/*
 * Tests the operator's registration dialog and the list view around it, with a complete operator
 * record already in the database. Each test opens the dialog, changes fields or runs one of its
 * sub-dialogs, presses OK or Cancel and compares a snapshot of the stored data. Sub-dialogs never
 * block: ExecutarDialogo is replaced by a function that works on the region or phone dialog and
 * returns its result. The rule checked throughout is that changes stay in the dialog until OK, and
 * that a refused or failed save stores none of them. Lookups use an earlier quarter or a local
 * server started by the test.
 */
#include "registration/ui/operator/frm_operadora.h"
#include "registration/ui/operator/frm_operadora_view.h"
#include "registration/ui/operator/frm_regiao_atuacao.h"
#include "registration/ui/phones/frm_telefone.h"
#include "registration/ui/registration_views.h"
#include "reports/controller/foltra_report_controller.h"
#include "reports/reports_services.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "database/foltra_model_dados.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_child.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>
#include <tuple>
#include <gtest/gtest.h>

namespace frm_operadora_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

class OperatorWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrent(u"123456"_s, u"202301"_s);
        InsertOperadora(u"123456"_s, u"202301"_s, u"MEGRP"_s);
        // Fills the record so far that OK accepts it once the name is set. Tests of a refusal can
        // then spoil one thing and know that nothing else causes the message.
        db.exec(
            {u"update operadora set cpf_cnpj = '11444777000161', nome_fantasia = 'EXEMPLO', id_natureza_juridica = "
             u"'SOCIA',"
             u" id_modalidade = 'SGSAU', id_segmentacao = 'SEM', endereco = 'Rua A', numero = '10', bairro = 'Centro',"
             u" cep = '01310100', id_municipio = 355030, email = 'contato@exemplo.com.br',"
             u" endereco_correspondencia = 'Rua A', bairro_correspondencia = 'Centro', cep_correspondencia = "
             u"'01310100',"
             u" id_municipio_correspondencia = 355030 where id_trimestre = '202301'"_s,
             u"insert into operadora_telefone (operadora_telefoneid, id_operadora, id_trimestre, cpf_cnpj, tipo,"
             u" ddd, numero) values (1, '123456', '202301', '11444777000161', 'T-Telefone', '11', '12345678')"_s,
             u"insert into operadora_municipio (id_operadora, id_trimestre, id_uf, id_municipio)"
             u" values ('123456', '202301', 'SP', 355030)"_s});
    }

    QStringList state() const
    {
        // A snapshot for comparing before and after. It covers the name, the region, the phones
        // and the municipalities only; a change to another column does not show. A null region
        // reads as 0, and an empty table adds no entry.
        QStringList s;
        s << db.texts(u"select nome || '|' || coalesce(id_regiao, 0) from operadora order by id_trimestre"_s);
        s << db.texts(u"select ddd || numero from operadora_telefone order by numero"_s);
        s << db.texts(u"select id_uf || id_municipio from operadora_municipio order by id_municipio"_s);
        return s;
    }

    // The dialog shown by the test, with the result it closed with; freed at the end.
    struct Aberto {
        Aberto() : w(new TFrmOperadora)
        {
            // The function keeps the address of this object, so an Aberto must stay where it was
            // made. The dialog is deleted in the destructor, before that address becomes invalid.
            QObject::connect(w.data(), &QDialog::finished, [this](int r) { resultado = r; });
            w->show();
        }
        ~Aberto()
        {
            // The guarded pointer turns null if the dialog has already been deleted, which
            // prevents a second delete.
            if (w)
                delete w.data();
        }
        TFrmOperadora *operator->() const { return w.data(); }
        QPointer<TFrmOperadora> w;
        // Stays -1 until the dialog finishes, so -1 in a test means that OK was refused and the
        // dialog is still open.
        int resultado = -1;
    };

    TestDatabase db{TDatabaseContent::Template};
    ScriptedScope scripted;
};

TEST_F(OperatorWindows, RegionConfirmedThenDialogCancelledWritesNothing)
{
    const QStringList antes = state();
    Aberto d;
    // Has to be set before EditarRegiao(), which calls it and acts on the returned result.
    d->ExecutarDialogo = [](QDialog &w) {
        // The cast to a reference throws if another dialog was opened, so a wrong dialog fails the
        // test.
        auto &r = dynamic_cast<TFrmRegiaoAtuacao &>(w);
        r.Regiao().Zerar();
        Child<QPushButton>(r, u"btnOK"_s)->click();
        return KVModalResult::mrOk;
    };
    d->EditarRegiao();
    // The confirmed region has reached the dialog's own memory, with its municipalities gone,
    // while the database is untouched. Cancel then has to drop it.
    EXPECT_TRUE(d->m_alterouMunicipio);
    EXPECT_TRUE(d->Municipios().empty());
    Child<QPushButton>(d, u"btnCancel"_s)->click();
    EXPECT_EQ(d.resultado, KVModalResult::mrCancel);
    EXPECT_EQ(state(), antes);
}

TEST_F(OperatorWindows, TheRegionDialogOpensBigEnoughToUse)
{
    Aberto d;
    QSize tamanho;
    int busca = 0;
    // The sizes are taken from inside the function, as it is here that the test gets hold of the
    // region dialog. Returning mrCancel leaves the operator unchanged.
    d->ExecutarDialogo = [&](QDialog &w) {
        auto &r = dynamic_cast<TFrmRegiaoAtuacao &>(w);
        tamanho = r.size();
        busca = Child<QLineEdit>(r, u"edtLocalizar"_s)->minimumWidth();
        return KVModalResult::mrCancel;
    };
    d->EditarRegiao();
    EXPECT_GE(tamanho.height(), 560);
    EXPECT_GE(tamanho.width(), 900);
    EXPECT_GE(busca, 200);
}

// Where the check box of a row of the municipality list is drawn now.
QPoint pontoDaMarca(const QTableView &grade, int linha)
{
    // Rebuilds the style option a view uses for drawing a row and asks the style where the check
    // box goes. The point is in viewport coordinates and depends on the scroll position, so it is
    // right only for a row now in view and only until the list scrolls.
    QStyleOptionViewItem opcao;
    opcao.initFrom(&grade);
    opcao.rect = grade.visualRect(grade.model()->index(linha, 0));
    // Tells the style that the item has a check box; without it no room is set aside for one.
    opcao.features = QStyleOptionViewItem::HasCheckIndicator;
    return grade.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, &grade).center();
}

// A click at that point of the list, as the user ticks a box.
void clicarMarca(QTableView &grade, QPoint pontoNaLista)
{
    // Item views take mouse input on their viewport, so both events go there. The release reports
    // no button as still held, as a real one does.
    const QPointF ponto = pontoNaLista;
    const QPointF global = grade.viewport()->mapToGlobal(ponto);
    QMouseEvent aperta(QEvent::MouseButtonPress, ponto, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grade.viewport(), &aperta);
    QMouseEvent solta(QEvent::MouseButtonRelease, ponto, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grade.viewport(), &solta);
    // Lets posted updates run, so that the caller sees the list as it is after the click.
    QApplication::processEvents();
}

QStringList marcados(const QTableView &grade)
{
    // Reads the tick from column 0 and the name from column 2. The names come back in list order,
    // which the expected lists have to follow.
    QStringList s;
    for (int r = 0; r < grade.model()->rowCount(); ++r)
        if (grade.model()->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            s << grade.model()->index(r, 2).data().toString();
    return s;
}

// Ticks deep in a long list land on the rows clicked: the list keeps its scroll
// position and the ticked row stays where it was, current.
TEST_F(OperatorWindows, TicksDeepInTheRegionListLandWhereClicked)
{
    Aberto d;
    d->ExecutarDialogo = [](QDialog &w) {
        auto &r = dynamic_cast<TFrmRegiaoAtuacao &>(w);
        // Row positions and the scroll range need a laid-out window, so the dialog is shown and
        // its events are handled before anything is measured.
        r.show();
        QApplication::processEvents();
        auto *ufs = Child<QTableView>(r, u"cxGridUF"_s);
        // Looks the state up by its code, so the test does not depend on its place in the list. It
        // stays -1 if SP is missing.
        int sp = -1;
        for (int i = 0; i < ufs->model()->rowCount(); ++i)
            if (ufs->model()->index(i, 1).data().toString() == u"SP"_s)
                sp = i;
        EXPECT_GE(sp, 0);
        r.SelecionarUF(sp);
        auto *grade = Child<QTableView>(r, u"cxGridMunicipio"_s);
        QApplication::processEvents();
        // Puts row 300 at the top, so rows 303 and 306 lie a little below it, both in view.
        grade->scrollTo(grade->model()->index(300, 0), QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
        const int rolagem = grade->verticalScrollBar()->value();
        EXPECT_GT(rolagem, 0);
        const QString primeiro = grade->model()->index(303, 2).data().toString();
        const QString segundo = grade->model()->index(306, 2).data().toString();
        // Column 4 counts the marked municipalities of the state. It is read before the clicks so
        // that their effect can be checked as a difference of 2.
        const QString atuandoAntes = ufs->model()->index(sp, 4).data().toString();
        // The mouse goes where the rows are seen before the first click.
        const QPoint noPrimeiro = pontoDaMarca(*grade, 303);
        // This point is also measured before the first click. If that tick made the list jump, the
        // second click would land on another row and the checks below would fail.
        const QPoint noSegundo = pontoDaMarca(*grade, 306);

        clicarMarca(*grade, noPrimeiro);
        EXPECT_EQ(grade->verticalScrollBar()->value(), rolagem);
        EXPECT_EQ(grade->currentIndex().row(), 303);
        // The ticked row must not have moved: the name at 303 is the one read before the click.
        EXPECT_EQ(grade->model()->index(303, 2).data().toString(), primeiro);
        clicarMarca(*grade, noSegundo);
        EXPECT_EQ(grade->verticalScrollBar()->value(), rolagem);
        EXPECT_EQ(grade->currentIndex().row(), 306);
        // São Paulo was marked before; the list is in name order.
        QStringList esperado{u"São Paulo"_s, primeiro, segundo};
        // Sorts the three names by their row in the model instead of by a text comparison, so
        // accents and the collation used by the list do not matter.
        std::sort(esperado.begin(), esperado.end(), [&](const QString &x, const QString &y) {
            const auto linha = [&](const QString &n) {
                return grade->model()
                    ->match(grade->model()->index(0, 2), Qt::DisplayRole, n, 1, Qt::MatchExactly)
                    .value(0)
                    .row();
            };
            return linha(x) < linha(y);
        });
        EXPECT_EQ(marcados(*grade), esperado);
        EXPECT_EQ(ufs->model()->index(sp, 4).data().toString().toInt(), atuandoAntes.toInt() + 2);

        // Only the marked ones shown: an unticked row goes, the next takes its place.
        Child<QRadioButton>(r, u"rdgAtuando"_s)->setChecked(true);
        // The filter changes which rows exist, so the events are handled before row positions are
        // measured again.
        QApplication::processEvents();
        EXPECT_EQ(marcados(*grade), esperado);
        // The filtered list holds three rows, and row 1 is the middle one. Unticking it leaves the
        // first and the third; the third moves up to row 1, which stays current.
        clicarMarca(*grade, pontoDaMarca(*grade, 1));
        EXPECT_EQ(marcados(*grade), (QStringList{esperado.at(0), esperado.at(2)}));
        EXPECT_EQ(grade->currentIndex().row(), 1);
        return KVModalResult::mrCancel;
    };
    d->EditarRegiao();
}

TEST_F(OperatorWindows, TheCnpjShowsMaskedAndWholeAndIsStoredAsDigits)
{
    {
        // The inner block destroys the dialog before the stored value is read.
        Aberto d;
        QLineEdit *cnpj = d->Campo(u"cpf_cnpj"_s);
        EXPECT_EQ(cnpj->text(), u"11.444.777/0001-61"_s);
        // The width must exceed that of the masked text by at least 8 pixels, so that no digit is
        // cut off.
        EXPECT_GE(cnpj->width(), cnpj->fontMetrics().horizontalAdvance(cnpj->text()) + 8);
        d->Campo(u"nome"_s)->setText(u"OPERADORA GRAVADA"_s);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        // On failure the last message is printed, which tells why the save was refused.
        ASSERT_EQ(d.resultado, KVModalResult::mrOk) << scripted.ui().LastText().toStdString();
    }
    // The mask belongs to the display: 11.444.777/0001-61 is stored as 11444777000161.
    EXPECT_EQ(db.texts(u"select cpf_cnpj from operadora"_s), QStringList{u"11444777000161"_s});
}

TEST_F(OperatorWindows, SavedTogetherAfterTheRegion)
{
    Aberto d;
    // Confirms a region without municipalities. Along with the deleted phone and the new name, it
    // is only held by the dialog until OK.
    d->ExecutarDialogo = [](QDialog &w) {
        auto &r = dynamic_cast<TFrmRegiaoAtuacao &>(w);
        r.Regiao().Zerar();
        Child<QPushButton>(r, u"btnOK"_s)->click();
        return KVModalResult::mrOk;
    };
    d->EditarRegiao();
    d->ExcluirTelefone();
    d->Campo(u"nome"_s)->setText(u"OPERADORA NOVA"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    ASSERT_EQ(d.resultado, KVModalResult::mrOk) << scripted.ui().LastText().toStdString();
    // One entry is left: the name with region 0. The phone and the municipality would each have
    // added another, so their absence shows that both deletions were saved together with the name.
    EXPECT_EQ(state(), (QStringList{u"OPERADORA NOVA|0"_s}));
}

TEST_F(OperatorWindows, AFailedSaveLeavesEverythingAndTheDialogOpen)
{
    // Created after SetUp(), whose own insert the trigger would otherwise refuse. From here on
    // each insert of a municipality fails.
    db.exec({u"create exception e_sem_municipio 'municipio recusado'"_s,
             u"create trigger t_recusa_municipio for operadora_municipio before insert as begin"
             u" exception e_sem_municipio; end"_s});
    const QStringList antes = state();
    Aberto d;
    // The region is confirmed unchanged. That alone makes the save store the municipality again
    // and run into the trigger.
    d->ExecutarDialogo = [](QDialog &w) {
        Child<QPushButton>(w, u"btnOK"_s)->click();
        return KVModalResult::mrOk;
    };
    d->EditarRegiao();
    d->Campo(u"nome"_s)->setText(u"OUTRO NOME"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    // The dialog has not closed, so the user's entries are still there after the failure.
    EXPECT_EQ(d.resultado, -1);
    ASSERT_FALSE(scripted.ui().History().empty());
    EXPECT_TRUE(scripted.ui().LastText().startsWith(u"Erro ao salvar os dados.\n"_s))
        << scripted.ui().LastText().toStdString();
    // The new name belonged to the same save as the refused municipality, so it must not be stored
    // either.
    EXPECT_EQ(state(), antes);
}

TEST_F(OperatorWindows, AnEmptyCompanyNameIsRefusedByName)
{
    // Gives the stored name a known value before the snapshot, so that an overwritten name would
    // show in it.
    db.exec({u"update operadora set nome = 'OPERADORA ANTIGA'"_s});
    const QStringList antes = state();
    Aberto d;
    // Blanks alone count as empty. The message must use the label Razão Social and not the column
    // name.
    d->Campo(u"nome"_s)->setText(u"   "_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.resultado, -1);
    ASSERT_FALSE(scripted.ui().History().empty());
    EXPECT_TRUE(scripted.ui().LastText().contains(u"O preenchimento do campo Razão Social é obrigatório"_s))
        << scripted.ui().LastText().toStdString();
    EXPECT_EQ(state(), antes);
}

TEST_F(OperatorWindows, ASevenDigitMunicipalityCodeIsKeptByItsSixAndAnUnknownOneIsRefused)
{
    const QStringList antes = state();
    Aberto d;
    // The IBGE code with its check digit names the municipality of the list.
    for (const auto &[coluna, ibge, lista] :
         {std::tuple{u"id_municipio"_s, u"3550308"_s, u"355030"_s},
          std::tuple{u"id_municipio_correspondencia"_s, u"3304557"_s, u"330455"_s}}) {
        // The seventh figure is a check digit: 3550308 is shortened to 355030 and 3304557 to
        // 330455, the six-digit form used by the list.
        d->Campo(coluna)->setText(ibge);
        // setText() does not emit this signal, and the code is looked up in answer to it, so the
        // test emits it as if the user had left the field.
        Q_EMIT d->Campo(coluna)->editingFinished();
        EXPECT_EQ(d->Campo(coluna)->text(), lista);
        EXPECT_FALSE(d->Descricao(coluna)->text().isEmpty()) << coluna.toStdString();
    }
    // A wrong check digit, or a code the list does not hold, is refused at OK and nothing is saved.
    for (const auto &[coluna, codigo, nome] :
         {std::tuple{u"id_municipio"_s, u"3550309"_s, u"Município"_s},
          std::tuple{u"id_municipio_correspondencia"_s, u"999999"_s, u"Município de Correspondência"_s}}) {
        // One dialog serves both rounds. Resetting the two fields to a known code removes the bad
        // value of the round before, so only the column under test is wrong.
        d->Campo(u"id_municipio"_s)->setText(u"355030"_s);
        d->Campo(u"id_municipio_correspondencia"_s)->setText(u"355030"_s);
        d->Campo(coluna)->setText(codigo);
        Q_EMIT d->Campo(coluna)->editingFinished();
        // The refused code stays as typed and gets no description, which lets the message at OK
        // quote it. 3550309 differs from the right code only in its check digit; 999999 has the
        // right length but is not in the list.
        EXPECT_EQ(d->Campo(coluna)->text(), codigo);
        EXPECT_TRUE(d->Descricao(coluna)->text().isEmpty());
        d->Campo(u"nome"_s)->setText(u"OUTRO NOME"_s);
        scripted.ui().ClearHistory();
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(d.resultado, -1);
        EXPECT_TRUE(scripted.ui().LastText().contains(u"O código do "_s + nome + u" é inválido: "_s + codigo +
                                                      u" não está na lista de municípios"_s))
            << scripted.ui().LastText().toStdString();
        EXPECT_EQ(state(), antes);
    }
}

TEST_F(OperatorWindows, ATextLongerThanItsColumnIsRefusedNotCut)
{
    const QStringList antes = state();
    Aberto d;
    QStringList palavras;
    // Thirty words of 9 letters with 29 blanks between them make 30 x 9 + 29 = 299 characters, the
    // length the message must state.
    for (int i = 0; i < 30; ++i)
        palavras << u"OPERADORA"_s;
    const QString longo = palavras.join(u' ');
    d->Campo(u"nome"_s)->setText(longo);
    d->Campo(u"bairro_correspondencia"_s)->setText(u"Jardim das Flores do Campo"_s);
    // The field must not shorten the text on its own, or the user would lose the end without being
    // told.
    EXPECT_EQ(d->Campo(u"nome"_s)->text(), longo);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.resultado, -1);
    // Both fields are too long, and one message must name the two of them, each with its length
    // and its limit.
    const QString texto = scripted.ui().LastText();
    EXPECT_TRUE(texto.contains(u"O campo \"Razão Social\" tem 299 caracteres; o máximo é 60. Abrevie-o para gravar."_s))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"O campo \"Bairro de Correspondência\" tem 26 caracteres; o máximo é 20."_s))
        << texto.toStdString();
    EXPECT_EQ(state(), antes);
}

// Codes left empty are said to be missing and nothing more; a pair of given codes that
// do not go together, or a modality that does not exist, is named with what was typed.
TEST_F(OperatorWindows, ClassificationRefusalsNameWhatIsWrongWithTheTypedCodes)
{
    const QStringList antes = state();
    // Each case lists texts the message must hold and texts it must not. An empty code is only
    // reported as missing, never as a pair with "()" in it. ST under COOPO is refused by naming
    // both codes. With the unknown modality XYZ only the modality is blamed, since there is
    // nothing to judge the segmentation against.
    const struct {
        const char *caso;
        QString natureza, modalidade, segmentacao;
        QStringList dizem, naoDizem;
    } casos[] = {
        {"every code empty",
         QString(),
         QString(),
         QString(),
         {u"A Natureza Jurídica não foi informada."_s,
          u"A Modalidade não foi informada."_s,
          u"A Segmentação não foi informada."_s},
         {u"Segmentação("_s, u"Modalidade("_s, u"()"_s}},
        {"only the segmentation empty",
         u"SOCIA"_s,
         u"MEGRP"_s,
         QString(),
         {u"A Segmentação não foi informada."_s},
         {u"Segmentação("_s, u"()"_s}},
        {"a segmentation of another modality",
         u"SOCIA"_s,
         u"COOPO"_s,
         u"ST"_s,
         {u"A Segmentação(ST) informada não é valida para esta Modalidade(COOPO)."_s},
         {u"não foi informada"_s}},
        {"a modality that does not exist",
         u"SOCIA"_s,
         u"XYZ"_s,
         u"ST"_s,
         {u"A Modalidade(XYZ) informada não existe."_s},
         {u"não foi informada"_s, u"Segmentação("_s}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A new dialog for each case starts from the stored record, so no code is carried over
        // from the case before.
        Aberto d;
        d->Campo(u"id_natureza_juridica"_s)->setText(c.natureza);
        d->Campo(u"id_modalidade"_s)->setText(c.modalidade);
        d->Campo(u"id_segmentacao"_s)->setText(c.segmentacao);
        // Earlier messages are dropped, so the absent texts are looked for only in the message of
        // this case.
        scripted.ui().ClearHistory();
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(d.resultado, -1);
        const QString texto = scripted.ui().LastText();
        for (const QString &t : c.dizem)
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        for (const QString &t : c.naoDizem)
            EXPECT_FALSE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        EXPECT_EQ(state(), antes);
    }
}

TEST_F(OperatorWindows, SgsauFillsTheOnlySegmentation)
{
    Aberto d;
    d->Campo(u"id_modalidade"_s)->setText(u"SGSAU"_s);
    // The record already holds SEM, so the field is emptied first. Otherwise the check below would
    // pass without anything having been filled in.
    d->Campo(u"id_segmentacao"_s)->clear();
    // Leaving the modality field is what fills the segmentation and shows the description.
    Q_EMIT d->Campo(u"id_modalidade"_s)->editingFinished();
    EXPECT_EQ(d->Campo(u"id_segmentacao"_s)->text(), u"SEM"_s);
    EXPECT_FALSE(d->Descricao(u"id_modalidade"_s)->text().isEmpty());
}

// An information picture with its hint beside legal nature, modality, segmentation and the SPC option.
TEST_F(OperatorWindows, FourInformationPicturesWithTheirHints)
{
    Aberto d;
    const struct {
        const char *coluna;
        QString dica;
    } casos[] = {
        {"id_natureza_juridica",
         u"<b>Naruteza Jurídica</b><br>Prencher com a natureza de operação conforme<br>Lista "
         u"fornecida pela ANS.<br>Para Seguradoras deve ser sempre SOCIA"_s},
        {"id_modalidade",
         u"<b>Modalidade</b><br>Prencher com a modalidade conforme Lista fornecida<br>pela ANS. Para "
         u"Seguradoras deve ser sempre SGSAU"_s},
        {"id_segmentacao",
         u"<b>Segmentação</b><br>Prencher com a Segmentação conforme<br>Lista fornecida pela "
         u"ANS.<br>Para Seguradoras deve ser sempre SEM"_s},
        {"usar_de_para",
         u"Esta opção aplica-se as operadoras vinculadas<br>à SPC/MPS. Ela permite a utilização da "
         u"Tabela<br>de Correlação entre o Plano de Contas SPC e o <br>o Plano de Contas ANS, bem como "
         u"Balancetes até o<br>4º Dígito."_s},
    };
    // Each hint is compared in full, so a change of wording or of a line break in the dialog has
    // to be made here too.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna);
        QLabel *img = d->Informacao(QString::fromLatin1(c.coluna));
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->toolTip(), c.dica);
        EXPECT_FALSE(img->pixmap().isNull());
    }
    // A column without a picture gives null, so callers have to check the result before using it.
    EXPECT_EQ(d->Informacao(u"id_municipio"_s), nullptr);
}

TEST_F(OperatorWindows, LookupPrefersAnEarlierQuarter)
{
    // Adds a quarter before the current 202301. Its name and address differ from the current ones,
    // so the fields show which record the lookup has used.
    InsertOperadora(u"123456"_s, u"202204"_s, u"MEGRP"_s);
    db.exec({u"update operadora set nome = 'NOME DE 2022', endereco = 'Rua Antiga' where id_trimestre = '202204'"_s});
    Aberto d;
    d->BuscarOperadora();
    EXPECT_EQ(d->Campo(u"nome"_s)->text(), u"NOME DE 2022"_s);
    EXPECT_EQ(d->Campo(u"endereco"_s)->text(), u"Rua Antiga"_s);
    EXPECT_EQ(d->Campo(u"id_operadora"_s)->text(), u"123456"_s);
    // The lookup button must be usable again once the search has ended.
    EXPECT_TRUE(Child<QPushButton>(d.w.data(), u"btnOperadoraNuvem"_s)->isEnabled());
}

TEST_F(OperatorWindows, LookupFromTheServerAndItsFailure)
{
    // Starts a local server that accepts the user u with the password p. The fixture has no
    // earlier quarter, so the lookup here has to go to the server.
    TPythonServer server(u"net_http_server.py"_s, {u"--user"_s, u"u"_s, u"--password"_s, u"p"_s});
    ASSERT_TRUE(server.ok());
    TKVAPIServerClient *client = Tdmdb2::Instance()->APIClient();
    ASSERT_NE(client, nullptr);
    // The port is known only once the server runs, so the address is set on the shared client
    // afterwards.
    client->SetAddress(u"http://127.0.0.1:%1"_s.arg(server.port()));
    client->BasicAuthentication().Username = u"u"_s;
    client->BasicAuthentication().Password = u"p"_s;
    {
        Aberto d;
        d->BuscarOperadora();
        EXPECT_EQ(d->Campo(u"nome"_s)->text(), u"Operadora Exemplo S.A."_s);
        // The CNPJ from the server gets the same mask as one read from the database.
        EXPECT_EQ(d->Campo(u"cpf_cnpj"_s)->text(), u"11.222.333/0001-81"_s);
    }
    // The server is still running and now rejects the password. The lookup must keep the old name,
    // show a message and leave the button enabled.
    client->BasicAuthentication().Password = u"errada"_s;
    scripted.ui().ClearHistory();
    Aberto d;
    const QString nome = d->Campo(u"nome"_s)->text();
    d->BuscarOperadora();
    EXPECT_EQ(d->Campo(u"nome"_s)->text(), nome);
    EXPECT_FALSE(scripted.ui().History().empty());
    EXPECT_TRUE(Child<QPushButton>(d.w.data(), u"btnOperadoraNuvem"_s)->isEnabled());
}

// "Buscar CEP" without the server's address says where that address is set.
TEST_F(OperatorWindows, PostalCodeWithoutTheServersAddressSaysWhereItIsSet)
{
    TKVAPIServerClient *client = Tdmdb2::Instance()->APIClient();
    ASSERT_NE(client, nullptr);
    // Clears the address first, so the test does not depend on what the settings or another test
    // have left in the client.
    client->SetAddress(QString());
    Aberto d;
    d->Campo(u"cep"_s)->setText(u"01310100"_s);
    scripted.ui().ClearHistory();
    d->BuscarCEP(false);
    // One box only: the missing address must not be followed by a second error about the request.
    // The check is fatal because front() needs an entry.
    ASSERT_EQ(scripted.ui().History().size(), 1u);
    EXPECT_EQ(scripted.ui().History().front().caption, u"Erro ao tentar acessar a API"_s);
    EXPECT_TRUE(scripted.ui().History().front().text.startsWith(
        u"O endereço do servidor da API não está configurado.\r\n\r\nEle é informado no arquivo "_s));
    EXPECT_TRUE(scripted.ui().History().front().text.contains(u"na seção [APIServer], chave Address"_s));
}

TEST_F(OperatorWindows, ABadPhoneStaysInItsDialog)
{
    Aberto d;
    d->ExecutarDialogo = [this](QDialog &w) {
        // An area code of one digit with a number of seven must be refused by the phone dialog
        // itself. The alert is checked from in here, and Cancel then leaves the same dialog.
        auto &t = dynamic_cast<TFrmTelefone &>(w);
        Child<QLineEdit>(t, u"edtDDD"_s)->setText(u"1"_s);
        Child<QLineEdit>(t, u"edtNumero"_s)->setText(u"1234567"_s);
        Child<QPushButton>(t, u"btnOK"_s)->click();
        EXPECT_EQ(scripted.ui().History().back().kind, u"alert"_s);
        Child<QPushButton>(t, u"btnCancel"_s)->click();
        return KVModalResult::mrCancel;
    };
    d->NovoTelefone();
    // Only the phone from SetUp() remains, so the refused one never reached the operator's list.
    EXPECT_EQ(d->Telefones().RecordCount(), 1);
}

TEST_F(OperatorWindows, ViewOpensByNameAndPrintsBothReports)
{
    RegistrationViews::Register();
    std::unique_ptr<QWidget> w(KVViewRegistry::Create(DiopsViews::TfrmOperadoraView));
    auto *view = qobject_cast<TfrmOperadoraView *>(w.get());
    ASSERT_NE(view, nullptr);
    view->show();
    EXPECT_EQ(view->RowCount(), 1);
    EXPECT_TRUE(Child<QAction>(view, u"alEditar"_s)->isEnabled());
    const auto *grade = Child<QTableView>(view, u"cxGridOperadoraView"_s);
    EXPECT_EQ(grade->model()->headerData(3, Qt::Horizontal).toString(), u"CNPJ"_s);
    // The list masks the CNPJ as well, although the column holds plain digits.
    EXPECT_EQ(grade->model()->index(0, 3).data().toString(), u"11.444.777/0001-61"_s);
    std::vector<int> pedidos;
    // Takes the place of the report service and notes the numbers of the requested reports, so
    // nothing is printed.
    KVServiceRegistry::Register(ReportsServices::ReportControllerExecute, [&](int r) { pedidos.push_back(r); });
    Child<QAction>(view, u"alImprimirOperadora"_s)->trigger();
    Child<QAction>(view, u"alImprimirMunicipio"_s)->trigger();
    // The function refers to the local list above, so it has to leave the registry before the test
    // returns.
    KVServiceRegistry::Unregister(ReportsServices::ReportControllerExecute);
    // The order follows the two actions: first the operator's report, then the one on
    // municipalities.
    EXPECT_EQ(pedidos, (std::vector<int>{int(TReportName::rptnOperadora), int(TReportName::rptnOperadoraMunicipio)}));
}

} // namespace frm_operadora_test
