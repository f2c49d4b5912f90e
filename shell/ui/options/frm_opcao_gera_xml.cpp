#include "shell/ui/options/frm_opcao_gera_xml.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

TFrmOpcaoGeraXML::TFrmOpcaoGeraXML(QWidget *parent) : TZQFrmOpcaoPagina(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral(" Correções específicas para erros internos na ANS"), this);
    QFont bold = titulo->font();
    bold.setBold(true);
    titulo->setFont(bold);
    chkGeraTAGPESL = CheckBox(QStringLiteral("Gerar TAG PESL mesmo quando sem informação"), QStringLiteral("GeraTAGPESL"));
    chkGeraTAGCobertura =
        CheckBox(QStringLiteral("Gerar TAG COBERTURA mesmo quando sem informação"), QStringLiteral("GeraTAGCobertura"));
    auto *nota = new QLabel(
        QStringLiteral("* Estes campos só devem ser marcados quando  houver instrução explícita da equipe de suporte"), this);
    nota->setWordWrap(true);
    layout->addWidget(titulo);
    layout->addWidget(chkGeraTAGPESL);
    layout->addWidget(chkGeraTAGCobertura);
    layout->addWidget(nota);
    layout->addStretch(1);
}
