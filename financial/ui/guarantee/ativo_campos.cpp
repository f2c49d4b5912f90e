/*
 * Moves column values between QVariant and the editors of the asset dialogs, and formats grid
 * cells. For each kind of editor one function creates it, one fills it and one reads it back, with
 * null standing for a blank editor in both directions. What the later calls need travels in the
 * widget itself, as the kvDecimals property or the data of the list items, so editors should come
 * from the matching create function. Saving a property row checks it first and reports any failure
 * here, leaving the caller a plain yes or no.
 */
#include "financial/ui/guarantee/ativo_campos.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace AtivoCampos {

namespace {
// Must agree with the input mask of CriarData: a different order or separator would make every
// typed date unreadable.
const QString kFormatoData = u"dd/MM/yyyy"_s;
} // namespace

QLineEdit *CriarData(QWidget *parent, const QString &nome)
{
    auto *e = KVWidgets::Named(new QLineEdit(parent), nome);
    e->setInputMask(u"99/99/9999;_"_s);
    e->setMaximumWidth(100);
    return e;
}

void EscreverData(QLineEdit *editor, const QVariant &valor)
{
    const QDate d = valor.toDate();
    editor->setText(d.isValid() ? d.toString(kFormatoData) : QString());
}

// Under its mask an untouched editor returns "//", which does not parse, and neither does
// 31/02/2024. Both give null, so a caller cannot tell an impossible date from a blank one.
QVariant LerData(const QLineEdit *editor)
{
    const QDate d = QDate::fromString(editor->text(), kFormatoData);
    return d.isValid() ? QVariant(d) : QVariant();
}

QLineEdit *CriarValor(QWidget *parent, const QString &nome, const QString &mascara)
{
    auto *e = KVWidgets::Named(new QLineEdit(parent), nome);
    KVWindows::ConfigureDBEditMoney(e, mascara);
    e->setMaximumWidth(160);
    return e;
}

void EscreverValor(QLineEdit *editor, const QVariant &valor)
{
    // Null empties the editor instead of showing zero, which keeps "not informed" apart from an
    // amount of 0.
    if (valor.isNull() || !valor.isValid()) {
        editor->clear();
        return;
    }
    // An editor without this property would give 0 here, and the amount would be shown without
    // decimals.
    const int decimais = editor->property("kvDecimals").toInt();
    editor->setText(AtivoGarantidorDados::Valor(valor).ToString(decimais, true));
}

QVariant LerValor(const QLineEdit *editor)
{
    const QString texto = KVString::Trim(editor->text());
    if (texto.isEmpty())
        return {};
    TKVCurrency valor;
    // The text is tried as typed, then once more after CorrigirDecimal; only when both fail does
    // the amount become zero.
    if (!TKVCurrency::TryParse(texto, valor) && !TKVCurrency::TryParse(KVString::CorrigirDecimal(texto), valor))
        valor = TKVCurrency();
    return valor.ToDecimalText(2);
}

QComboBox *CriarSimNao(QWidget *parent, const QString &nome)
{
    auto *c = KVWidgets::Named(new QComboBox(parent), nome);
    c->addItem(u"Sim"_s, u"S"_s);
    c->addItem(u"Não"_s, u"N"_s);
    // Qt selects the first item added to an empty combo box, so without this a new record would
    // start as "Sim".
    c->setCurrentIndex(-1);
    return c;
}

QComboBox *CriarLista(QWidget *parent, const QString &nome, const QStringList &itens)
{
    auto *c = KVWidgets::Named(new QComboBox(parent), nome);
    // The text is also stored as the item's data, because EscreverLista and LerLista go by data;
    // that lets them serve the Sim/Não box too, where text and data differ.
    for (const QString &i : itens)
        c->addItem(i, i);
    c->setCurrentIndex(-1);
    return c;
}

// findData gives -1 for a value the list does not hold, so such a value shows as nothing chosen
// and LerLista then returns null.
void EscreverLista(QComboBox *lista, const QVariant &valor)
{
    lista->setCurrentIndex(valor.isNull() ? -1 : lista->findData(valor.toString()));
}

QVariant LerLista(const QComboBox *lista) { return lista->currentIndex() < 0 ? QVariant() : lista->currentData(); }

// Nothing is trimmed: a text made of spaces counts as a value.
QVariant LerTexto(const QLineEdit *editor) { return editor->text().isEmpty() ? QVariant() : QVariant(editor->text()); }

QLabel *CriarInformacao(QWidget *parent, const QString &nome, const QString &dica)
{
    auto *l = KVWidgets::Named(new QLabel(parent), nome);
    if (KVRes::HasImage(u"KV_FASTINFO16"_s))
        l->setPixmap(KVRes::LoadIcon(u"KV_FASTINFO16"_s).pixmap(16, 16));
    else
        l->setText(u"(i)"_s);
    // Only the first bar splits: "A|b|c" gives the title "A" and the text "b|c". Without a bar the
    // whole hint is text under an empty title. The title is escaped, while the text goes in as
    // markup so that its <br> works.
    const qsizetype barra = dica.indexOf(u'|');
    const QString titulo = barra < 0 ? QString() : dica.left(barra);
    const QString texto = barra < 0 ? dica : dica.mid(barra + 1);
    l->setToolTip(u"<b>"_s + titulo.toHtmlEscaped() + u"</b><br>"_s + texto);
    return l;
}

// Adding the editor and the picture to the layout makes them children of the new widget, which
// owns them from then on. The stretch keeps the pair together at the left.
QWidget *LinhaComInformacao(QWidget *parent, QWidget *editor, QLabel *info)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(editor);
    h->addWidget(info);
    h->addStretch(1);
    return w;
}

TLinhaTipoBem CriarLinhaTipoBem(QWidget *parent)
{
    TLinhaTipoBem l;
    l.linha = new QWidget(parent);
    auto *ht = new QHBoxLayout(l.linha);
    ht->setContentsMargins(0, 0, 0, 0);
    l.codigo = KVWidgets::Named(new QLineEdit(l.linha), u"edtTipoBem"_s);
    // Nine digits at most, which still fit in an int.
    l.codigo->setValidator(new QIntValidator(0, 999999999, l.codigo));
    l.codigo->setMaximumWidth(90);
    l.codigo->setToolTip(u"F5 para pesquisar"_s);
    l.botao = KVWidgets::LookupButton(l.linha, u"btnTipoBem"_s);
    l.descricao = KVWidgets::Named(new QLabel(l.linha), u"lblTipoBemDescricao"_s);
    l.descricao->setMinimumWidth(260);
    ht->addWidget(l.codigo);
    ht->addWidget(l.botao);
    ht->addWidget(l.descricao, 1);
    return l;
}

QTableWidget *CriarGrade(QWidget *parent, const QString &nome, const QStringList &titulos)
{
    auto *g = KVWidgets::Named(new QTableWidget(0, int(titulos.size()), parent), nome);
    g->setHorizontalHeaderLabels(titulos);
    KVWindows::SetDefaultGridLayout(g);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // The menu is made of the actions added to the grid itself, so it stays empty until a view
    // adds some.
    g->setContextMenuPolicy(Qt::ActionsContextMenu);
    g->verticalHeader()->hide();
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return g;
}

// The row must exist already, as setItem adds none. The grid owns the new item and deletes the one
// it replaces.
void Celula(QTableWidget *grade, int linha, int coluna, const QString &texto, TAlinhamento alinhamento)
{
    auto *item = new QTableWidgetItem(texto);
    switch (alinhamento) {
    case TAlinhamento::Direita:
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case TAlinhamento::Centro:
        item->setTextAlignment(Qt::AlignCenter);
        break;
    case TAlinhamento::Esquerda:
        break;
    }
    grade->setItem(linha, coluna, item);
}

QString TextoData(const QVariant &valor)
{
    const QDate d = valor.toDate();
    return d.isValid() ? d.toString(kFormatoData) : QString();
}

// Any alert stops the row before the save is tried. The reason is shown here in both cases of
// failure, so a caller that gets false need only keep its dialog open.
bool GravarImobiliario(TAtivoRegistro &registro, const QString &rgiOriginal)
{
    TKVAlertList alertas;
    AtivoGarantidorDados::ValidarImobiliario(registro, alertas);
    if (alertas.Count() > 0) {
        KVWindows::AlertBox(alertas, TKVApplication::GetInstance()->GetVar(KVAppVars::NomeOperadora).toString());
        return false;
    }
    try {
        AtivoGarantidorDados::SalvarImobiliario(registro, rgiOriginal);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(
            u"Erro ao salvar os dados.\n"_s + QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return false;
    }
    return true;
}

} // namespace AtivoCampos
