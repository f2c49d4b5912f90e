/*
 * Lays out two check boxes, each created with the name of the option it edits, between a bold
 * heading and a note on when to tick them. The page has no loading or saving code of its own and
 * leaves both to its base class.
 */
#include "shell/ui/options/frm_opcao_gera_xml.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmOpcaoGeraXML::TFrmOpcaoGeraXML(QWidget *parent) : TZQFrmOpcaoPagina(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral(" Correções específicas para erros internos na ANS"), this);
    // font() gives a read-only reference, so a copy is made bold and set back on the label.
    QFont bold = titulo->font();
    bold.setBold(true);
    titulo->setFont(bold);
    m_chkGeraTAGPESL = CheckBox(QStringLiteral("Gerar TAG PESL mesmo quando sem informação"),
                                QStringLiteral("GeraTAGPESL"));
    m_chkGeraTAGPESL->setObjectName(u"chkGeraTAGPESL"_s);
    m_chkGeraTAGCobertura = CheckBox(QStringLiteral("Gerar TAG COBERTURA mesmo quando sem informação"),
                                     QStringLiteral("GeraTAGCobertura"));
    m_chkGeraTAGCobertura->setObjectName(u"chkGeraTAGCobertura"_s);
    auto *nota = new QLabel(
        QStringLiteral("* Estes campos só devem ser marcados quando  houver instrução explícita da equipe de suporte"),
        this);
    nota->setWordWrap(true);
    layout->addWidget(titulo);
    layout->addWidget(m_chkGeraTAGPESL);
    layout->addWidget(m_chkGeraTAGCobertura);
    layout->addWidget(nota);
    layout->addStretch(1);
}
