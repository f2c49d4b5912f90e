/*
 * Turns a typed text and a choice between name and registration into a row index. The caller fills
 * DataSet before exec and reads Encontrada once the dialog is accepted. Changing the choice resets
 * the field and its input mask.
 */
#include "financial/ui/crc/frm_localizar_creditos_debitos_crc.h"

#include "framework/ui/kv_widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmLocalizarCreditosDebitosCRC::TFrmLocalizarCreditosDebitosCRC(QWidget *parent) : TKVfrmDialog(parent)
{
    KVWidgets::Identify(this, u"TFrmLocalizarCreditosDebitosCRC"_s, u"Localizar Operadora"_s, {420, 170});
    auto *v = new QVBoxLayout(ClientArea());
    auto *grupo = new QGroupBox(u"Procurar por "_s, ClientArea());
    auto *g = new QHBoxLayout(grupo);
    m_rbNome = KVWidgets::Named(new QRadioButton(u"Nome"_s, grupo), u"rbNome"_s);
    m_rbNome->setChecked(true);
    m_rbRegistroANS = KVWidgets::Named(new QRadioButton(u"Registro ANS"_s, grupo), u"rbRegistroANS"_s);
    g->addWidget(m_rbNome);
    g->addWidget(m_rbRegistroANS);
    g->addStretch(1);
    v->addWidget(grupo);
    v->addWidget(new QLabel(u"Conteúdo"_s, ClientArea()));
    m_edtConteudo = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtConteudo"_s);
    v->addWidget(m_edtConteudo);
    v->addStretch(1);
    // clicked is not emitted by setChecked, so the initial selection above does not call escolher.
    connect(m_rbNome, &QRadioButton::clicked, this, [this] { escolher(false); });
    connect(m_rbRegistroANS, &QRadioButton::clicked, this, [this] { escolher(true); });
    // The zero timer sets the focus once the event loop runs, after the constructor has returned.
    QTimer::singleShot(0, m_edtConteudo, qOverload<>(&QWidget::setFocus));
}

void TFrmLocalizarCreditosDebitosCRC::escolher(bool porRegistro)
{
    m_edtConteudo->clear();
    // The mask has five places, a fixed hyphen and one more place, with _ as the blank; an empty
    // mask brings back free text.
    m_edtConteudo->setInputMask(porRegistro ? u"#####-#;_"_s : QString());
    m_edtConteudo->setFocus();
}

void TFrmLocalizarCreditosDebitosCRC::btnOKClick()
{
    QString texto = m_edtConteudo->text();
    // Removes mask blanks, while the fixed hyphen stays in the text.
    if (m_rbRegistroANS->isChecked())
        texto.remove(u'_');
    // Stored before the base handles OK, so the caller finds it when exec returns.
    Encontrada = CreditosDebitosCRCQuadro::Localizar(DataSet, m_rbNome->isChecked(), texto);
    TKVfrmDialog::btnOKClick();
}
