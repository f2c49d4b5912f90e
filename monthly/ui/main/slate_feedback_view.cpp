/*
 * Builds a small form with three named buttons stacked in a vertical layout, all set up once in
 * the constructor.
 */
#include "monthly/ui/main/slate_feedback_view.h"

#include "framework/ui/kv_widgets.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TSlateFeedbackView::TSlateFeedbackView(QWidget *parent) : TKVfrmForm(parent)
{
    KVWidgets::Identify(this, u"TSlateFeedbackView"_s, u"Enviar Comentários à KELVORA"_s, {340, 170});
    auto *layout = new QVBoxLayout(this);
    m_btnElogio = KVWidgets::Named(new QPushButton(u"Dê um Elogio"_s, this), u"btnElogio"_s);
    m_btnProblema = KVWidgets::Named(new QPushButton(u"Relatar um problema"_s, this), u"btnProblema"_s);
    m_btnSugestao = KVWidgets::Named(new QPushButton(u"Faça uma sugestão"_s, this), u"btnSugestao"_s);
    // The list copies the pointers, so the three members must be assigned before this loop gives
    // them a common height and their order from top to bottom.
    for (QPushButton *b : {m_btnElogio, m_btnProblema, m_btnSugestao}) {
        b->setMinimumHeight(32);
        layout->addWidget(b);
    }
}
