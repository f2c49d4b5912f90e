#pragma once
// The editors the guarantee-asset dialogs share, each reading and writing one column
// of the row being edited: dates, amounts, Sim/Não and fixed lists, and the
// information picture with its hint; the grid cells of the views.
#include "financial/guarantee/ativo_garantidor_dados.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;
class QWidget;

namespace AtivoCampos {

// dd/mm/aaaa; a blank or impossible date reads as null.
QLineEdit *CriarData(QWidget *parent, const QString &nome);
void EscreverData(QLineEdit *editor, const QVariant &valor);
QVariant LerData(const QLineEdit *editor);

// An amount with the mask's decimals ("###,###,###,###0.00"); reads as exact decimal
// text, a blank editor as null and an unreadable text as 0.
QLineEdit *CriarValor(QWidget *parent, const QString &nome, const QString &mascara);
void EscreverValor(QLineEdit *editor, const QVariant &valor);
QVariant LerValor(const QLineEdit *editor);

// "Sim" ("S") and "Não" ("N"); nothing chosen reads as null.
QComboBox *CriarSimNao(QWidget *parent, const QString &nome);
// A fixed list of texts; nothing chosen reads as null.
QComboBox *CriarLista(QWidget *parent, const QString &nome, const QStringList &itens);
void EscreverLista(QComboBox *lista, const QVariant &valor);
QVariant LerLista(const QComboBox *lista);

// A text editor's value; empty reads as null.
QVariant LerTexto(const QLineEdit *editor);

// The information picture with a hint "Título|texto" (the text may hold <br>).
QLabel *CriarInformacao(QWidget *parent, const QString &nome, const QString &dica);

// The editor followed by its information picture, on one line.
QWidget *LinhaComInformacao(QWidget *parent, QWidget *editor, QLabel *info);

// The investment-type line: the code (F5 looks it up), the lookup button and the
// description of the code.
struct TLinhaTipoBem {
    QWidget *linha = nullptr;
    QLineEdit *codigo = nullptr;
    QToolButton *botao = nullptr;
    QLabel *descricao = nullptr;
};
TLinhaTipoBem CriarLinhaTipoBem(QWidget *parent);

// A read-only grid of whole rows with these captions and the actions as its menu.
QTableWidget *CriarGrade(QWidget *parent, const QString &nome, const QStringList &titulos);
// Cells of a row: texts left, amounts right, Sim/Não centred.
enum class TAlinhamento { Esquerda, Direita, Centro };
void Celula(QTableWidget *grade, int linha, int coluna, const QString &texto, TAlinhamento alinhamento);
// A date column's text (dd/MM/yyyy); empty for null.
QString TextoData(const QVariant &valor);

// Checks a property row by its rule and saves it (under its former RGI when it had
// one); false, with the alerts or the error shown, when nothing was saved.
bool GravarImobiliario(TAtivoRegistro &registro, const QString &rgiOriginal);

} // namespace AtivoCampos
