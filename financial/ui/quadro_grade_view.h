#pragma once
// The pieces every editable section window is built of: its tool bar, an editable
// grid with the window's actions in its pop-up menu, the information line, the
// status bar with the input colour and its legend, and printing through the report
// controller.
#include "reports/controller/foltra_report_controller.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

class QAction;
class QLabel;
class QTableView;
class QToolBar;
class QVBoxLayout;
class QWidget;
class TKVGridView;

namespace QuadroGradeView {

// The window's own layout, without margins or spacing.
QVBoxLayout *Raiz(QWidget *janela);
// The action "Imprimir" (alImprimir, picture KV_PRINT16) of the window, calling imprimir.
QAction *AcaoImprimir(QWidget *janela, std::function<void()> imprimir);
// Releasing Enter in the grid moves to the next line: Enter posted the value and
// closed the editor.
void ProximaLinhaNoEnter(QTableView *grade);
// The actions in order; nullptr starts a new group.
QToolBar *BarraDeFerramentas(QWidget *parent, std::initializer_list<QAction *> acoes);
// Cells are edited in place (typing starts), one cell at a time; no sorting.
TKVGridView *Grade(QWidget *parent, const QString &nome, bool comBandas, std::initializer_list<QAction *> menu);

// A column of a grid without bands: its header ('\n' between lines), field, and width
// in pixels; amounts take the currency editor.
struct TColunaSimples {
    QString campo;
    QString caption;
    bool monetaria = false;
    int largura = 0;
};
// The grid's columns in order, the header row as high as its longest caption.
void DefinirColunas(TKVGridView *grade, const std::vector<TColunaSimples> &colunas);
// A bold heading over a part of the window.
QLabel *Titulo(QWidget *parent, const QString &texto);
// One line in the warning colour with the information picture.
QWidget *Informativo(QWidget *parent, const QString &texto, QLabel **rotulo);
// A small panel in the input colour and the legend "Campos que recebem entrada de dados".
QWidget *BarraDeStatus(QWidget *parent, QLabel **painel, QLabel **legenda);
// TReportController.Execute through the registry, by the kind's ordinal; while the
// program has no report controller the user is told so in a box with the window's caption.
void Imprimir(TReportName relatorio, const QString &caption);

// A band of a banded grid: its caption ('\n' between lines) and the band it sits
// under (-1: a top band).
struct TBanda {
    QString caption;
    int pai = -1;
};
// A column under its band: field, caption, width in pixels; amounts take the currency editor.
struct TColunaComBanda {
    QString campo;
    QString caption;
    int banda = 0;
    int largura = 0;
    bool monetaria = true;
};
// The bands in order (a band comes after the band it sits under) and their columns.
// Without column captions the header row of the columns is hidden and the bands carry
// the captions. Band rows are as high as their longest caption.
void DefinirBandas(TKVGridView *grade,
                   const std::vector<TBanda> &bandas,
                   const std::vector<TColunaComBanda> &colunas,
                   bool comCaptionDasColunas);

} // namespace QuadroGradeView
