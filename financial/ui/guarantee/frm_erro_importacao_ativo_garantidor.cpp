/*
 * Lists the alerts of an import in a grid, one row per run of alerts with the same line number,
 * and shows the original line and texts of the current row below it. Carregar builds the rows in
 * m_tbErros, and the grid sees them through the m_filtro proxy. The radio buttons run filtrar,
 * which narrows the proxy and selects the first row; mostrarAtual then copies two hidden columns
 * of that row into the read-only boxes. Row numbers outside Carregar are proxy rows, not source
 * rows.
 */
#include "financial/ui/guarantee/frm_erro_importacao_ativo_garantidor.h"

#include "framework/data/kv_windows_alert_list.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"

#include <algorithm>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The first pair are column positions; the second pair are values kept under Qt::UserRole in the
// image column, which filtrar matches as text.
constexpr int kImagem = 0;
constexpr int kLinha = 1;
constexpr int kImagemErro = 0;
constexpr int kImagemAviso = 1;

QString milhares(int n) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n); }

// Tells whether a field reads as a plain number, to choose right alignment. Separators are dropped
// first, so "1.234,56" is tested as "123456" and passes, while "-5", "12A", an empty field or a
// lone "," fail.
bool soDigitosAtivo(QString texto)
{
    texto.remove(u',');
    texto.remove(u'.');
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

// Keeps a reference to AlertList, so the list has to outlive the window; the layout text is
// copied.
TFrmErroImportacaoAtivoGarantidor::TFrmErroImportacaoAtivoGarantidor(const QString &LayoutImportacao,
                                                                     const TKVAlertList &AlertList,
                                                                     QWidget *parent)
    : TKVfrmDialogWH(parent), m_layoutImportacao(LayoutImportacao), m_alertList(AlertList)
{
    KVWidgets::Identify(
        this, u"TFrmErroImportacaoAtivoGarantidor"_s, u"Erros de Importação dos Ativos Garantidores"_s, {900, 560});
    SetTextHeader(
        u"Abaixo você tem uma lista com possíveis problemas encontrados durante a importação.<br>Os Erros são "
        "impeditivos de continuar o processo, enquanto que os avisos apenas alertam sobre uma possível situação "
        "de erro."_s);
    SetImageHeader(u"KV_STOP32"_s);
    m_btnCancel->hide();

    auto *root = new QVBoxLayout(ClientArea());
    auto *grupo = new QGroupBox(u"Tipo"_s, ClientArea());
    auto *gl = new QHBoxLayout(grupo);
    m_rbTodos = KVWidgets::Named(new QRadioButton(u"Todos"_s, grupo), u"rbTodos"_s);
    m_rbErros = KVWidgets::Named(new QRadioButton(u"Erros"_s, grupo), u"rbErros"_s);
    m_rbAvisos = KVWidgets::Named(new QRadioButton(u"Avisos"_s, grupo), u"rbAvisos"_s);
    // Checked before the toggled signal is connected: filtrar uses m_filtro and the grid, which do
    // not exist yet at this point.
    m_rbTodos->setChecked(true);
    for (QRadioButton *rb : {m_rbTodos, m_rbErros, m_rbAvisos}) {
        gl->addWidget(rb);
        // Changing the choice toggles two buttons, one off and one on; only the one turned on runs
        // the filter.
        connect(rb, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                filtrar();
        });
    }
    gl->addStretch(1);
    root->addWidget(grupo);

    m_tbErros = KVWidgets::Named(new QStandardItemModel(this), u"tbErros"_s);
    m_filtro = KVWidgets::Named(new QSortFilterProxyModel(this), u"filtro"_s);
    m_filtro->setSourceModel(m_tbErros);
    m_filtro->setFilterKeyColumn(kImagem);
    m_filtro->setFilterRole(Qt::UserRole);
    m_cxGrid = KVWidgets::Named(new QTableView(ClientArea()), u"cxGrid"_s);
    m_cxGrid->setModel(m_filtro);
    ConfigurarGrade(m_cxGrid, true, kLinha, [this] { mostrarAtual(); });
    root->addWidget(m_cxGrid, 1);

    root->addWidget(new QLabel(u"Conteúdo Original:"_s, ClientArea()));
    m_edtConteudoOriginal = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtConteudoOriginal"_s);
    m_edtConteudoOriginal->setReadOnly(true);
    root->addWidget(m_edtConteudoOriginal);
    m_memErro = KVWidgets::Named(new QPlainTextEdit(ClientArea()), u"memErro"_s);
    m_memErro->setReadOnly(true);
    m_memErro->setMaximumHeight(90);
    root->addWidget(m_memErro);
    auto *status = new QHBoxLayout;
    m_lblErros = KVWidgets::Named(new QLabel(ClientArea()), u"lblErros"_s);
    m_lblAvisos = KVWidgets::Named(new QLabel(ClientArea()), u"lblAvisos"_s);
    status->addWidget(m_lblErros);
    status->addWidget(m_lblAvisos);
    status->addStretch(1);
    root->addLayout(status);
}

void TFrmErroImportacaoAtivoGarantidor::showEvent(QShowEvent *event)
{
    TKVfrmDialogWH::showEvent(event);
    if (!m_carregado)
        Carregar();
}

void TFrmErroImportacaoAtivoGarantidor::Carregar()
{
    // Set at the start, so a direct call before the window is shown also keeps showEvent from
    // loading a second time.
    m_carregado = true;
    m_rowCount = m_alertList.Count();
    // These totals count alerts, not grid rows: a line with one error and one warning gives a
    // single row but adds one to each total.
    m_qtdErro = m_alertList.GetErrorsCount();
    m_qtdAviso = m_alertList.Count() - m_qtdErro;

    const QStringList titulos = m_layoutImportacao.split(u';');
    // The first title stands for the line number, which has its own fixed column.
    // "Linha;RGI;Valor" gives campos = 2 and a grid of 6 columns: image, Linha, RGI, Valor,
    // LinhaConteudo and Erro.
    const int campos = std::max(0, int(titulos.size()) - 1);
    m_tbErros->clear();
    QStringList cabecalho{QString(), u"Linha"_s};
    for (int i = 1; i < titulos.size(); ++i)
        cabecalho << titulos.at(i);
    cabecalho << u"LinhaConteudo"_s << u"Erro"_s;
    m_tbErros->setColumnCount(int(cabecalho.size()));
    m_tbErros->setHorizontalHeaderLabels(cabecalho);

    // Columns whose value in the first alert's line is a number are right-aligned.
    QList<bool> direita(campos, false);
    if (m_alertList.Count() > 0) {
        // Content starts with the line number, so layout field c is at c + 1; value() returns an
        // empty text past the end, which leaves the column without right alignment.
        const QStringList primeira = m_alertList.At(0).Content.split(u';');
        for (int c = 0; c < campos; ++c)
            direita[c] = soDigitosAtivo(primeira.value(c + 1));
    }

    const QIcon erro = KVRes::LoadIcon(u"KV_ERROR16"_s);
    const QIcon aviso = KVRes::LoadIcon(u"KV_WARNING16"_s);
    int linhaAnterior = -1;
    for (const auto &alerta : m_alertList.GetAlertList()) {
        const QStringList partes = alerta->Content.split(u';');
        const int numero = partes.value(0).toInt();
        const bool eErro = alerta->AlertType == TAlertType::atError;
        // Only neighbouring alerts with the same number are merged, so the list has to keep a
        // line's alerts together to give it one row.
        if (numero == linhaAnterior && m_tbErros->rowCount() > 0) {
            const int r = m_tbErros->rowCount() - 1;
            QStandardItem *erroItem = m_tbErros->item(r, int(cabecalho.size()) - 1);
            erroItem->setText(erroItem->text() + u"\n"_s + alerta->Text);
            // An error turns the whole row into an error row, whereas a later warning leaves it as
            // it is, so the worst alert decides under which filter the row shows.
            if (eErro) {
                m_tbErros->item(r, kImagem)->setData(kImagemErro, Qt::UserRole);
                m_tbErros->item(r, kImagem)->setIcon(erro);
            }
            continue;
        }
        linhaAnterior = numero;
        // The cells have to follow the order of cabecalho, because hiding, filtering and
        // mostrarAtual find them by position.
        QList<QStandardItem *> linha;
        auto *imagem = new QStandardItem;
        imagem->setData(eErro ? kImagemErro : kImagemAviso, Qt::UserRole);
        imagem->setIcon(eErro ? erro : aviso);
        linha << imagem;
        auto *n = new QStandardItem(QString::number(numero));
        n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        linha << n;
        for (int c = 0; c < campos; ++c) {
            auto *item = new QStandardItem(partes.value(c + 1).left(150));
            if (direita[c])
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            linha << item;
        }
        // The line as it stands in the file, without the number the engine put before it.
        const qsizetype separador = alerta->Content.indexOf(u';');
        // "12;4567;ABC" is kept as "4567;ABC"; content without a separator is kept whole.
        const QString original = separador < 0 ? alerta->Content : alerta->Content.mid(separador + 1);
        linha << new QStandardItem(original.left(255)) << new QStandardItem(alerta->Text);
        m_tbErros->appendRow(linha);
    }
    // The usual widths, or more where the header's title needs it.
    const QHeaderView *cabecalhos = m_cxGrid->horizontalHeader();
    const auto largura = [cabecalhos](int coluna, int usual) {
        return std::max(usual, cabecalhos->sectionSizeHint(coluna));
    };
    m_cxGrid->setColumnWidth(kImagem, 50);
    m_cxGrid->setColumnWidth(kLinha, largura(kLinha, 50));
    for (int c = 0; c < campos; ++c)
        m_cxGrid->setColumnWidth(kLinha + 1 + c, largura(kLinha + 1 + c, 100));
    // With campos = 2 these are columns 4 and 5, the same that mostrarAtual reads as colunas - 2
    // and colunas - 1. They stay in the model to feed the boxes.
    m_cxGrid->setColumnHidden(kLinha + 1 + campos, true);
    m_cxGrid->setColumnHidden(kLinha + 2 + campos, true);
    m_lblErros->setText(u"Erros: "_s + milhares(m_qtdErro));
    m_lblAvisos->setText(u"Avisos: "_s + milhares(m_qtdAviso));
    filtrar();
}

void TFrmErroImportacaoAtivoGarantidor::filtrar()
{
    if (m_rbErros->isChecked()) {
        m_filtro->setFilterFixedString(QString::number(kImagemErro));
        m_rowCount = m_qtdErro;
    } else if (m_rbAvisos->isChecked()) {
        m_filtro->setFilterFixedString(QString::number(kImagemAviso));
        m_rowCount = m_qtdAviso;
    } else {
        m_filtro->setFilterFixedString(QString());
        m_rowCount = m_alertList.Count();
    }
    if (m_filtro->rowCount() > 0)
        SetCurrentRow(0);
    // Called directly as well, since a filter that leaves no rows selects nothing and the boxes
    // must still be emptied.
    mostrarAtual();
}

void TFrmErroImportacaoAtivoGarantidor::mostrarAtual()
{
    const QModelIndex atual = m_cxGrid->currentIndex();
    if (!atual.isValid() || m_filtro->rowCount() == 0) {
        m_edtConteudoOriginal->clear();
        m_memErro->clear();
        return;
    }
    const int colunas = m_tbErros->columnCount();
    m_edtConteudoOriginal->setText(Valor(atual.row(), colunas - 2));
    m_memErro->setPlainText(Valor(atual.row(), colunas - 1));
}

int TFrmErroImportacaoAtivoGarantidor::LinhasMostradas() const { return m_filtro->rowCount(); }

// linha counts the rows the filter lets through. The image column answers with its stored number,
// "0" for an error and "1" for a warning, and a position outside the grid gives an empty text.
QString TFrmErroImportacaoAtivoGarantidor::Valor(int linha, int coluna) const
{
    const QModelIndex i = m_filtro->index(linha, coluna);
    if (coluna == kImagem)
        return m_filtro->data(i, Qt::UserRole).toString();
    return m_filtro->data(i).toString();
}
