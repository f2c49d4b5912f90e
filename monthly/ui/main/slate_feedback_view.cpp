#include "monthly/ui/main/slate_feedback_view.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TSlateFeedbackView::TSlateFeedbackView(QWidget *parent) : TKVfrmForm(parent)
{
    setObjectName(u"TSlateFeedbackView"_s);
    setWindowTitle(u"Enviar Comentários à KELVORA"_s);
    resize(340, 170);
    auto *layout = new QVBoxLayout(this);
    m_btnElogio = new QPushButton(u"Dê um Elogio"_s, this);
    m_btnElogio->setObjectName(u"btnElogio"_s);
    m_btnProblema = new QPushButton(u"Relatar um problema"_s, this);
    m_btnProblema->setObjectName(u"btnProblema"_s);
    m_btnSugestao = new QPushButton(u"Faça uma sugestão"_s, this);
    m_btnSugestao->setObjectName(u"btnSugestao"_s);
    for (QPushButton *b : {m_btnElogio, m_btnProblema, m_btnSugestao}) {
        b->setMinimumHeight(32);
        layout->addWidget(b);
    }
}
