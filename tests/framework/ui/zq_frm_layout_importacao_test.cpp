// The layout window of an import file, drawn from a definition: its title by the
// file kind, positions by number or by workbook column, the separator named, the
// example line from the examples and the closing remark only when there is one.
#include "framework/ui/zq_frm_layout_importacao.h"
#include "tests/support/ui/test_child.h"

#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace zq_frm_layout_importacao_test {

using diops::test::Child;
using namespace Qt::StringLiterals;

// Two columns and a comma are enough to check positions, example line and separator. The third
// value of each column is its example, so the window has to show 7,SETE. Observacao stays unset,
// which gives a definition without a closing remark.
TZQLayoutImportacao definicao()
{
    TZQLayoutImportacao l;
    l.Nome = u"Teste"_s;
    l.Linha = u"uma linha por item"_s;
    l.Colunas = {{u"Código"_s, u"Dígitos"_s, u"7"_s}, {u"Nome"_s, u"Texto"_s, u"SETE"_s}};
    l.Separador = u',';
    return l;
}

// findChildren searches at any depth, so the description can be found without knowing the object
// name or the place of the label that carries it.
QStringList textos(const QWidget &janela)
{
    QStringList out;
    for (const QLabel *l : janela.findChildren<QLabel *>())
        out << l->text();
    return out;
}

TEST(LayoutImportacaoJanela, DrawsTheDefinitionAsTheFileKindNamesIt)
{
    // Holds what changes with the file kind; planilha is the flag passed to the window. posicoes
    // joins the first cells of both rows, giving 1,2 for the text file and A,B for the workbook.
    struct Caso {
        bool planilha;
        QString titulo;
        QString posicoes;
        QString descricao;
    };
    for (const Caso &c : {Caso{false,
                               u"Layout do Teste (CSV)"_s,
                               u"1,2"_s,
                               u"Um arquivo de texto (.csv ou .txt), uma linha por item, com os campos abaixo nesta "
                               u"ordem, separados por vírgula (,)."_s},
                          Caso{true,
                               u"Layout do Teste (Excel)"_s,
                               u"A,B"_s,
                               u"A primeira planilha da pasta de trabalho, uma linha por item, com as colunas abaixo "
                               u"nesta ordem (a partir da coluna A)."_s}}) {
        // Both kinds share the assertions below, so the title is added to a failure to tell which
        // pass it came from.
        SCOPED_TRACE(c.titulo.toStdString());
        const TZQLayoutImportacao layout = definicao();
        TZQFrmLayoutImportacao janela(layout, c.planilha);
        EXPECT_EQ(janela.windowTitle(), c.titulo);
        // item() returns null for a cell that does not exist, so the row count has to hold before
        // the cells are dereferenced below.
        ASSERT_EQ(Child<QTableWidget>(janela, u"tbColunas"_s)->rowCount(), 2);
        EXPECT_EQ(Child<QTableWidget>(janela, u"tbColunas"_s)->item(0, 0)->text() + u',' +
                      Child<QTableWidget>(janela, u"tbColunas"_s)->item(1, 0)->text(),
                  c.posicoes);
        EXPECT_EQ(Child<QTableWidget>(janela, u"tbColunas"_s)->item(1, 1)->text() + u'|' +
                      Child<QTableWidget>(janela, u"tbColunas"_s)->item(1, 2)->text() + u'|' +
                      Child<QTableWidget>(janela, u"tbColunas"_s)->item(1, 3)->text(),
                  u"Nome|Texto|SETE"_s);
        // The example does not depend on the file kind: the workbook layout joins it with the
        // comma too.
        EXPECT_EQ(Child<QLabel>(janela, u"lblExemplo"_s)->text(), u"7,SETE"_s);
        EXPECT_TRUE(textos(janela).contains(c.descricao)) << textos(janela).join(u'\n').toStdString();
        // Without a remark the label must be absent altogether; an empty one would fail here.
        EXPECT_EQ(janela.findChild<QLabel *>(u"lblObservacao"_s), nullptr);
    }
    TZQLayoutImportacao comNota = definicao();
    comNota.Observacao = u"Uma nota."_s;
    TZQFrmLayoutImportacao janela(comNota, false);
    const QLabel *nota = janela.findChild<QLabel *>(u"lblObservacao"_s);
    ASSERT_NE(nota, nullptr);
    EXPECT_EQ(nota->text(), u"Uma nota."_s);
}

} // namespace zq_frm_layout_importacao_test
