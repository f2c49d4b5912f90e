#include "financial/ui/crc/frm_localizar_creditos_debitos_crc.h"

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
    setObjectName(u"TFrmLocalizarCreditosDebitosCRC"_s);
    setWindowTitle(u"Localizar Operadora"_s);
    resize(420, 170);
    auto *v = new QVBoxLayout(ClientArea());
    auto *grupo = new QGroupBox(u"Procurar por "_s, ClientArea());
    auto *g = new QHBoxLayout(grupo);
    rbNome = new QRadioButton(u"Nome"_s, grupo);
    rbNome->setObjectName(u"rbNome"_s);
    rbNome->setChecked(true);
    rbRegistroANS = new QRadioButton(u"Registro ANS"_s, grupo);
    rbRegistroANS->setObjectName(u"rbRegistroANS"_s);
    g->addWidget(rbNome);
    g->addWidget(rbRegistroANS);
    g->addStretch(1);
    v->addWidget(grupo);
    v->addWidget(new QLabel(u"Conteúdo"_s, ClientArea()));
    edtConteudo = new QLineEdit(ClientArea());
    edtConteudo->setObjectName(u"edtConteudo"_s);
    v->addWidget(edtConteudo);
    v->addStretch(1);
    connect(rbNome, &QRadioButton::clicked, this, [this] { escolher(false); });
    connect(rbRegistroANS, &QRadioButton::clicked, this, [this] { escolher(true); });
    QTimer::singleShot(0, edtConteudo, qOverload<>(&QWidget::setFocus));
}

void TFrmLocalizarCreditosDebitosCRC::escolher(bool porRegistro)
{
    edtConteudo->clear();
    edtConteudo->setInputMask(porRegistro ? u"#####-#;_"_s : QString());
    edtConteudo->setFocus();
}

void TFrmLocalizarCreditosDebitosCRC::btnOKClick()
{
    QString texto = edtConteudo->text();
    if (rbRegistroANS->isChecked())
        texto.remove(u'_');
    Encontrada = CreditosDebitosCRCQuadro::Localizar(DataSet, rbNome->isChecked(), texto);
    TKVfrmDialog::btnOKClick();
}
