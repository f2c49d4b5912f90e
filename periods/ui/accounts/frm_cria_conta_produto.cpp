/*
 * Shows one check box per digit that may make up a product account number and turns the marked
 * ones into the choices for the account creation. The maps keyed by digit code are the shared
 * state: the constructor fills them with widgets, Carregar writes the stored choices into those
 * widgets on the first show, and escolha reads them back on OK. Both walk the keys of the maps, so
 * a digit gets loaded and read only if the constructor made a box for it.
 */
#include "periods/ui/accounts/frm_cria_conta_produto.h"
#include "periods/ui/dialogo_com_cabecalho.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "periods/balance/conta_produto_entity.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmCriaContaProduto::TFrmCriaContaProduto(QWidget *parent) : TKVfrmDialogWH(parent)
{
    KVWidgets::Identify(this, u"TFrmCriaContaProduto"_s, u"Criar contas de Produtos"_s, {900, 700});
    auto *area = DialogoComCabecalho::Area<QGridLayout>(
        this,
        65,
        {10, 8, 10, 8},
        u"Esta opção possibilita criar as contas de produto (13 dígitos) de maneira automatizada.<br>"
        u"<font color=\"#FF0000\">Devido aos procedimentos necessários, é uma rotina demorada, portanto, use "
        u"com cuidado.</font>"_s);

    auto *g9 = new QGroupBox(u" 9º dígito "_s, ClientArea());
    auto *l9 = new QGridLayout(g9);
    int linha = 0;
    for (const QString &d : TEscolhaContaProduto::Digitos9()) {
        auto *chk = KVWidgets::Named(new QCheckBox(d, g9), u"chkD9_"_s + d);
        auto *edt = KVWidgets::Named(new QLineEdit(g9), u"edtD9_DESC"_s + d);
        KVCampoLimitado::Limitar(edt, 100, u"Descrição da conta "_s + d);
        edt->setMinimumWidth(150);
        l9->addWidget(chk, linha, 0);
        l9->addWidget(edt, linha, 1);
        ++linha;
        chkDigito9[d] = chk;
        edtDescricao9[d] = edt;
    }
    // Digit 9 takes both rows of the first column; digits 10 and 11 sit side by side to its right,
    // and digits 12 and 13 go below them across two columns.
    area->addWidget(g9, 0, 0, 2, 1);

    // The map key is the first tamanho characters of the trimmed caption: "3 - Plano coletivo com
    // patrocinador" with tamanho 1 is kept under "3" and its box is named chkD11_3. The codes in
    // one list must differ, since a repeated key would replace the earlier box in the map.
    auto caixas = [this](const QString &titulo,
                         const QStringList &itens,
                         int tamanho,
                         const QString &prefixo,
                         QMap<QString, QCheckBox *> &destino) {
        auto *g = new QGroupBox(titulo, ClientArea());
        auto *l = new QVBoxLayout(g);
        for (const QString &item : itens) {
            // A blank entry would produce an unlabelled box under an empty key.
            if (item.trimmed().isEmpty())
                continue;
            const QString d = item.trimmed().left(tamanho);
            auto *chk = KVWidgets::Named(new QCheckBox(item, g), prefixo + d);
            l->addWidget(chk);
            destino[d] = chk;
        }
        return g;
    };
    QStringList itens10, itens11, itens1213;
    TContaProduto::ObterDescricao10Digitos(itens10);
    // The captions of the 11th digit as the options row knows them.
    itens11 = {u"1 - Plano individual e familiar"_s,
               u"3 - Plano coletivo com patrocinador"_s,
               u"4 - Plano coletivo sem patrocinador"_s};
    TContaProduto::ObterDescricao12e13Digitos(itens1213);
    area->addWidget(caixas(u" 10º dígito "_s, itens10, 1, u"chkD10_"_s, chkDigito10), 0, 1);
    area->addWidget(caixas(u" 11º dígito "_s, itens11, 1, u"chkD11_"_s, chkDigito11), 0, 2);
    area->addWidget(caixas(u" 12º e 13º dígitos  "_s, itens1213, 2, u"chkD1213_"_s, chkDigito12e13), 1, 1, 1, 2);
    area->setColumnStretch(2, 1);
}

void TFrmCriaContaProduto::showEvent(QShowEvent *event)
{
    TKVfrmDialogWH::showEvent(event);
    // A dialog can be shown more than once; after the first time the boxes hold the user's marks,
    // which another load would overwrite.
    if (m_carregado)
        return;
    try {
        Carregar();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
    }
}

void TFrmCriaContaProduto::Carregar()
{
    // Set before the read, so a load that throws is reported once by showEvent and not repeated on
    // the next show.
    m_carregado = true;
    const TEscolhaContaProduto e = TEscolhaContaProduto::Carregar();
    for (auto it = chkDigito9.cbegin(); it != chkDigito9.cend(); ++it) {
        it.value()->setChecked(e.Digito9.value(it.key()));
        edtDescricao9[it.key()]->setText(e.Descricao9.value(it.key()));
    }
    for (auto it = chkDigito10.cbegin(); it != chkDigito10.cend(); ++it)
        it.value()->setChecked(e.Digito10.value(it.key()));
    for (auto it = chkDigito11.cbegin(); it != chkDigito11.cend(); ++it)
        it.value()->setChecked(e.Digito11.value(it.key()));
    for (auto it = chkDigito12e13.cbegin(); it != chkDigito12e13.cend(); ++it)
        it.value()->setChecked(e.Digito12e13.value(it.key()));
}

TEscolhaContaProduto TFrmCriaContaProduto::escolha() const
{
    // Starting from the empty choice, each digit that has a box is then overwritten with what the
    // screen shows.
    TEscolhaContaProduto e = TEscolhaContaProduto::Vazia();
    for (auto it = chkDigito9.cbegin(); it != chkDigito9.cend(); ++it) {
        e.Digito9[it.key()] = it.value()->isChecked();
        e.Descricao9[it.key()] = edtDescricao9.value(it.key())->text();
    }
    for (auto it = chkDigito10.cbegin(); it != chkDigito10.cend(); ++it)
        e.Digito10[it.key()] = it.value()->isChecked();
    for (auto it = chkDigito11.cbegin(); it != chkDigito11.cend(); ++it)
        e.Digito11[it.key()] = it.value()->isChecked();
    for (auto it = chkDigito12e13.cbegin(); it != chkDigito12e13.cend(); ++it)
        e.Digito12e13[it.key()] = it.value()->isChecked();
    return e;
}

void TFrmCriaContaProduto::btnOKClick()
{
    const TEscolhaContaProduto e = escolha();
    // Any text returned by the check keeps the dialog open, with the marks intact for correction.
    const QString erros = e.Verificar();
    if (!erros.isEmpty()) {
        KVWindows::AlertBox(erros);
        return;
    }
    TCriaContaProduto criador(e);
    // The inherited OK handling runs only when the creation reports success; otherwise the user
    // stays in the dialog.
    if (criador.Executar())
        TKVfrmDialogWH::btnOKClick();
}
