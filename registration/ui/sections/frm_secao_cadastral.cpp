/*
 * Provides the base of the registration dialogs: factories for their editors, focus rules, the F5
 * search and the OK sequence. An empty row puts the dialog in insert mode, which later decides
 * whether the key can be typed. Code fields register their search button, and the key handler
 * looks that list up. OK validates first, then saves, and closes only after the save returns.
 */
#include "registration/ui/sections/frm_secao_cadastral.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TFrmSecaoCadastral::TFrmSecaoCadastral(QWidget *parent) : TKVfrmDialog(parent) {}

TFrmSecaoCadastral::TFrmSecaoCadastral(const QString &titulo, const QVariantMap &linha, QWidget *parent)
    : TKVfrmDialog(parent)
{
    setWindowTitle(titulo);
    SetInserindo(linha.isEmpty());
}

QLineEdit *TFrmSecaoCadastral::CampoTexto(const QString &nome, int tamanho)
{
    auto *e = new QLineEdit(ClientArea());
    e->setObjectName(nome);
    // The column's length is checked on OK: a longer paste is refused, not cut.
    if (tamanho > 0)
        KVCampoLimitado::Limitar(e, tamanho);
    // A tamanho of zero or less leaves the editor without a limit.
    return e;
}

QLineEdit *TFrmSecaoCadastral::CampoNome()
{
    QLineEdit *e = CampoTexto(u"edtNome"_s, 60);
    e->setMinimumWidth(360);
    return e;
}

QLineEdit *TFrmSecaoCadastral::CampoNumero()
{
    QLineEdit *e = CampoTexto(u"edtNumero"_s, 9);
    // Nine digits are the most that always fit an int, which is what this validator works with.
    e->setValidator(new QIntValidator(0, 999999999, e));
    return e;
}

QLineEdit *TFrmSecaoCadastral::CampoCEP(QPushButton *&buscar)
{
    QLineEdit *e = CampoTexto(u"edtCEP"_s, 8);
    e->setValidator(new QIntValidator(0, 99999999, e));
    buscar = new QPushButton(u"Buscar CEP"_s, ClientArea());
    buscar->setObjectName(u"btnCEP"_s);
    buscar->setToolTip(u"Utilize o botão para baixar os dados do CEP do KelvCloud"_s);
    return e;
}

void TFrmSecaoCadastral::FocoPelaChave(QLineEdit *chave, QWidget *nome)
{
    if (Inserindo()) {
        chave->setFocus();
        return;
    }
    // A read-only editor can still take the focus, so the focus policy is changed as well to keep
    // the key out of the tab order.
    chave->setReadOnly(true);
    chave->setFocusPolicy(Qt::NoFocus);
    nome->setFocus();
}

void TFrmSecaoCadastral::PesquisaComF5(QLineEdit *campo, QPushButton *botao) { m_pesquisas.emplace_back(campo, botao); }

QLineEdit *
TFrmSecaoCadastral::CampoCodigo(const QString &nome, int tamanho, int maximo, QPushButton *&botao, QLabel *&descricao)
{
    QLineEdit *campo = CampoTexto(nome, tamanho);
    campo->setValidator(new QIntValidator(0, maximo, campo));
    campo->setToolTip(u"F5 para pesquisar"_s);
    botao = new QPushButton(u"..."_s, ClientArea());
    // The first three letters of nome are replaced, so it must start with a three-letter prefix:
    // "edtPais" gives "btnPais" and "lblPais".
    botao->setObjectName(u"btn"_s + nome.mid(3));
    descricao = new QLabel(ClientArea());
    descricao->setObjectName(u"lbl"_s + nome.mid(3));
    descricao->setFrameShape(QFrame::StyledPanel);
    PesquisaComF5(campo, botao);
    return campo;
}

QHBoxLayout *TFrmSecaoCadastral::LinhaCodigo(QLineEdit *campo, QPushButton *botao, QLabel *descricao)
{
    auto *linha = new QHBoxLayout;
    linha->addWidget(campo);
    linha->addWidget(botao);
    // The description takes the spare width. The layout has no parent yet; the caller must add it
    // to another one, which then owns it.
    linha->addWidget(descricao, 1);
    return linha;
}

bool TFrmSecaoCadastral::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5)
        for (const auto &[campo, botao] : m_pesquisas)
            if (campo->hasFocus()) {
                // click() does nothing on a disabled button, so F5 cannot search where the button
                // is locked, yet the key still counts as handled.
                botao->click();
                return true;
            }
    return TKVfrmDialog::FormKeyDown(event);
}

void TFrmSecaoCadastral::btnOKClick()
{
    TKVAlertList alertas;
    Validar(alertas);
    if (alertas.Count() > 0) {
        TKVApplication *app = TKVApplication::GetInstance();
        KVWindows::AlertBox(alertas,
                            app->HasVar(KVAppVars::NomeOperadora) ? app->GetVar(KVAppVars::NomeOperadora).toString()
                                                                  : QString());
        // An error keeps the dialog open in every case; a warning does so only when
        // AvisosBloqueiam() says so. Otherwise the warning is shown and saving goes on.
        if (AvisosBloqueiam() || alertas.HasError())
            return;
    }
    try {
        Gravar();
    } catch (const std::exception &e) {
        // The dialog stays open after a failed save, so the typed data is kept and OK can be tried
        // again.
        KVWindows::MessageBox(
            u"Erro ao salvar os dados.\n"_s + QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    done(KVModalResult::mrOk);
}
