#include "framework/ui/kv_frm_global_error.h"

#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_windows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TKVFrmGlobalError::TKVFrmGlobalError(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setWindowTitle(QStringLiteral("Ocorreu um Problema"));
    resize(536, 341 + 90);
    auto *l = new QVBoxLayout(ClientArea());
    l->setContentsMargins(10, 8, 10, 4);
    cxLabel1 = new QLabel(QStringLiteral("Se você estava no meio de alguma operação, as informações nas quais você "
                                         "estava trabalhando podem ter sido perdidas."),
                          ClientArea());
    cxLabel1->setWordWrap(true);
    cxLabel2 = new QLabel(QStringLiteral("Informe este problema à %NOMEEMPRESA%"), ClientArea());
    QFont bold = cxLabel2->font();
    bold.setBold(true);
    cxLabel2->setFont(bold);
    cxLabel3 = new QLabel(QStringLiteral("Criamos um relatório de erros que você pode nos enviar para ajudar a "
                                         "melhorar o %NOMEAPLICATIVO%. Esse relatório será considerado confidencial."),
                          ClientArea());
    cxLabel3->setWordWrap(true);
    MemoError = new QPlainTextEdit(ClientArea());
    MemoError->setReadOnly(true);
    MemoError->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoError->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto *linkRow = new QHBoxLayout();
    lblLinkDescricao = new QLabel(QStringLiteral("Para ver os dados contidos neste relatório de erros,"), ClientArea());
    lblLink = new QLabel(QStringLiteral("<a href=\"#\" style=\"color: blue;\">clique aqui.</a>"), ClientArea());
    lblLink->setCursor(Qt::PointingHandCursor);
    linkRow->addWidget(lblLinkDescricao);
    linkRow->addWidget(lblLink);
    linkRow->addStretch(1);
    l->addWidget(cxLabel1);
    l->addWidget(cxLabel2);
    l->addWidget(cxLabel3);
    l->addWidget(MemoError, 1);
    l->addLayout(linkRow);
    btnOK->setText(QStringLiteral("&Enviar relatório de erros"));
    btnCancel->setText(QStringLiteral("&Não Enviar"));
    btnOK->setMinimumWidth(std::max(btnOK->minimumWidth() + 50, btnOK->sizeHint().width()));
}

void TKVFrmGlobalError::prepare()
{
    MemoError->setPlainText(m_msgErro);
    TKVApplication *app = TKVApplication::GetInstance();
    m_nomeAplicativo = app->ProductName();
    m_nomeEmpresa = app->CompanyName();
    SetTextHeader(QStringLiteral("O ") + m_nomeAplicativo.toHtmlEscaped() +
                  QStringLiteral(" encontrou um problema que não possui um tratamento pré-definido."));
    cxLabel2->setText(KVString::Replace(cxLabel2->text(), QStringLiteral("%NOMEEMPRESA%"), m_nomeEmpresa));
    cxLabel3->setText(KVString::Replace(cxLabel3->text(), QStringLiteral("%NOMEAPLICATIVO%"), m_nomeAplicativo));
    SetImageHeader(QStringLiteral("KV_ERROR32"));
    btnOK->setEnabled(static_cast<bool>(m_client));
    lblLink->setEnabled(false);
    lblLinkDescricao->setEnabled(false);
    btnCancel->setFocus();
}

void TKVFrmGlobalError::showEvent(QShowEvent *event)
{
    if (!m_prepared) {
        prepare();
        m_prepared = true;
    }
    TKVfrmDialogWH::showEvent(event);
    btnCancel->setFocus();
}

void TKVFrmGlobalError::btnOKClick()
{
    if (m_client) {
        bool sent = false;
        try {
            sent = m_client(QStringLiteral("Erro de sistema ") + m_nomeAplicativo, MemoError->toPlainText());
        } catch (...) {
            sent = false;
        }
        if (!sent)
            KVWindows::MessageBox(QStringLiteral("Ocorreu um erro ao tentar enviar o Relatório de erros."),
                                  QStringLiteral("Erro ao enviar"));
    }
    TKVfrmDialogWH::btnOKClick();
}
