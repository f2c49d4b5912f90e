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
    btnElogio = new QPushButton(u"Dê um Elogio"_s, this);
    btnElogio->setObjectName(u"btnElogio"_s);
    btnProblema = new QPushButton(u"Relatar um problema"_s, this);
    btnProblema->setObjectName(u"btnProblema"_s);
    btnSugestao = new QPushButton(u"Faça uma sugestão"_s, this);
    btnSugestao->setObjectName(u"btnSugestao"_s);
    for (QPushButton *b : {btnElogio, btnProblema, btnSugestao}) {
        b->setMinimumHeight(32);
        layout->addWidget(b);
    }
}
