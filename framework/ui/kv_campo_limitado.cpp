/*
 * Marks line editors with a column length and later refuses those whose trimmed text is longer.
 * Limitar stores the length and an optional label as dynamic properties on the editor, so no
 * separate list is kept. ConferirTamanhos collects the offending editors through longos, shows one
 * message for all of them and focuses the first. Without a stored label, the field's name is
 * searched for in the surrounding layouts.
 */
#include "framework/ui/kv_campo_limitado.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/validation/kv_valid.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace KVCampoLimitado {

namespace {

constexpr char kTamanho[] = "kvTamanhoColuna";
constexpr char kRotulo[] = "kvRotuloColuna";

// Searches nested layouts recursively and also accepts a container widget that holds the editor at
// some depth. Spacers and empty cells give false.
bool contem(QLayoutItem *item, const QWidget *campo)
{
    if (!item)
        return false;
    if (item->widget())
        return item->widget() == campo || item->widget()->isAncestorOf(campo);
    if (QLayout *layout = item->layout())
        for (int i = 0; i < layout->count(); ++i)
            if (contem(layout->itemAt(i), campo))
                return true;
    return false;
}

QString textoDoRotulo(const QLabel *label)
{
    // Turns a label such as "&Nome:" into "Nome", dropping the shortcut mark and one final colon.
    QString texto = label->text().remove(QLatin1Char('&')).trimmed();
    if (texto.endsWith(QLatin1Char(':')))
        texto.chop(1);
    return texto.trimmed();
}

// The label of the editor's row in a form layout, or the nearest label left of it on
// its row of a grid layout; empty when there is none.
QString rotuloNoLayout(const QLayout *layout, const QWidget *campo)
{
    if (const auto *form = qobject_cast<const QFormLayout *>(layout)) {
        for (int r = 0; r < form->rowCount(); ++r) {
            if (!contem(form->itemAt(r, QFormLayout::FieldRole), campo))
                continue;
            QLayoutItem *item = form->itemAt(r, QFormLayout::LabelRole);
            if (const auto *label = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr)
                return textoDoRotulo(label);
        }
    }
    if (const auto *grade = qobject_cast<const QGridLayout *>(layout)) {
        for (int i = 0; i < grade->count(); ++i) {
            if (!contem(grade->itemAt(i), campo))
                continue;
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
            // Walks left from the editor, so for column 3 it tries 2, 1 and 0, passing over empty
            // cells and widgets that are not labels.
            for (int c = coluna - 1; c >= 0; --c) {
                QLayoutItem *item = grade->itemAtPosition(linha, c);
                if (const auto *label = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr)
                    return textoDoRotulo(label);
            }
        }
    }
    // A layout placed inside this one.
    for (int i = 0; i < layout->count(); ++i)
        if (const QLayout *dentro = layout->itemAt(i)->layout())
            if (const QString texto = rotuloNoLayout(dentro, campo); !texto.isEmpty())
                return texto;
    return QString();
}

QString rotuloDoFormulario(const QLineEdit *campo)
{
    // Climbs from the nearest parent outwards, so the closest layout that yields a label wins. The
    // object name is the last resort.
    for (const QWidget *w = campo->parentWidget(); w; w = w->parentWidget())
        if (w->layout())
            if (const QString texto = rotuloNoLayout(w->layout(), campo); !texto.isEmpty())
                return texto;
    return campo->objectName();
}

QString rotulo(const QLineEdit *campo)
{
    const QString proprio = campo->property(kRotulo).toString();
    return proprio.isEmpty() ? rotuloDoFormulario(campo) : proprio;
}

QList<QLineEdit *> longos(const QWidget *janela)
{
    QList<QLineEdit *> out;
    for (QLineEdit *campo : janela->findChildren<QLineEdit *>()) {
        const int tamanho = Tamanho(campo);
        // A text exactly as long as the column passes: with 10, ten characters are accepted and
        // eleven refused. Unmarked editors report 0 and are skipped.
        if (tamanho > 0 && campo->text().trimmed().size() > tamanho)
            out.append(campo);
    }
    return out;
}

} // namespace

void Limitar(QLineEdit *campo, int tamanho, const QString &rotulo)
{
    // No maximum of the editor's own: it would cut a paste.
    campo->setMaxLength(32767);
    campo->setProperty(kTamanho, tamanho);
    // An empty rotulo leaves a label stored by an earlier call in place.
    if (!rotulo.isEmpty())
        campo->setProperty(kRotulo, rotulo);
}

// An editor that was never marked has no such property, and the invalid variant converts to 0.
int Tamanho(const QLineEdit *campo) { return campo->property(kTamanho).toInt(); }

QStringList TextosLongos(const QWidget *janela)
{
    QStringList out;
    for (const QLineEdit *campo : longos(janela))
        out << KVValid::TextoLongo(rotulo(campo), campo->text().trimmed().size(), Tamanho(campo));
    return out;
}

bool ConferirTamanhos(QWidget *janela)
{
    const QList<QLineEdit *> campos = longos(janela);
    if (campos.isEmpty())
        return true;
    KVWindows::MessageBox(TextosLongos(janela).join(QLatin1Char('\n')), QStringLiteral("Atenção"), KVMsg::IconWarning);
    // first() needs a non-empty list, which the early return above guarantees.
    campos.first()->setFocus();
    return false;
}

} // namespace KVCampoLimitado
