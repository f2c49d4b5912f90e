#include "shell/ui/backup/zq_frm_assistente.h"

#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TZQFrmAssistente::TZQFrmAssistente(QWidget *parent) : TKVfrmForm(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *header = new QWidget(this);
    TKVUI::SetPanelColor(header, Qt::white);
    auto *hl = new QVBoxLayout(header);
    m_title = new QLabel(header);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_description = new QLabel(header);
    m_description->setWordWrap(true);
    hl->addWidget(m_title);
    hl->addWidget(m_description);
    layout->addWidget(header);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_btnVoltar = new QPushButton(QStringLiteral("< &Voltar"), this);
    m_btnVoltar->setObjectName(u"btnVoltar"_s);
    m_btnProximo = new QPushButton(QStringLiteral("&Próximo >"), this);
    m_btnProximo->setObjectName(u"btnProximo"_s);
    m_btnConcluir = new QPushButton(QStringLiteral("&Concluir"), this);
    m_btnConcluir->setObjectName(u"btnConcluir"_s);
    m_btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_btnCancelar->setObjectName(u"btnCancelar"_s);
    for (QPushButton *b : {m_btnVoltar, m_btnProximo, m_btnConcluir, m_btnCancelar}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(m_btnVoltar, &QPushButton::clicked, this, [this] { IrPara(PaginaAtual() - 1); });
    connect(m_btnProximo, &QPushButton::clicked, this, [this] {
        if (PodeAvancar(PaginaAtual()))
            IrPara(PaginaAtual() + 1);
    });
    connect(m_btnConcluir, &QPushButton::clicked, this, [this] { Concluir(); });
    connect(m_btnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    SetCentreOnMainWindow(true);
}

QWidget *TZQFrmAssistente::AdicionarPagina(const QString &title, const QString &description)
{
    auto *page = new QWidget(m_pages);
    m_pages->addWidget(page);
    m_titles << title;
    m_descriptions << description;
    atualizarBotoes();
    return page;
}

QLineEdit *TZQFrmAssistente::AdicionarPaginaArquivo(const QString &title,
                                                    const QString &description,
                                                    const QString &caption,
                                                    std::function<QString(const QString &current)> choose)
{
    QWidget *page = AdicionarPagina(title, description);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(caption, page));
    auto *row = new QHBoxLayout;
    auto *edit = new QLineEdit(page);
    auto *browse = new QPushButton(QStringLiteral("..."), page);
    row->addWidget(edit, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addStretch(1);
    connect(browse, &QPushButton::clicked, this, [edit, choose = std::move(choose)] {
        const QString name = choose(edit->text());
        if (!name.isEmpty())
            edit->setText(name);
    });
    return edit;
}

QLabel *TZQFrmAssistente::AdicionarPaginaConcluir(const QString &description, const QString &text, QWidget *progress)
{
    QWidget *page = AdicionarPagina(QStringLiteral("Concluir"), description);
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(text, page);
    layout->addWidget(label);
    progress->hide();
    layout->addWidget(progress);
    layout->addStretch(1);
    return label;
}

QProgressBar *TZQFrmAssistente::NovaBarraAguarde()
{
    auto *bar = new QProgressBar(this);
    bar->setRange(0, 0); // marquee
    bar->setFormat(QStringLiteral("Aguarde..."));
    return bar;
}

void TZQFrmAssistente::HabilitarProximo(bool enabled) { m_btnProximo->setEnabled(enabled); }

int TZQFrmAssistente::Avisar(const QString &text, const QString &caption)
{
    return KVUserInterface::Current().MessageBox(text, caption, KVMsg::OK | KVMsg::IconWarning);
}

int TZQFrmAssistente::PaginaAtual() const { return m_pages->currentIndex(); }

void TZQFrmAssistente::IrPara(int page)
{
    if (page < 0 || page >= m_pages->count())
        return;
    m_pages->setCurrentIndex(page);
    atualizarBotoes();
}

void TZQFrmAssistente::atualizarBotoes()
{
    const int page = PaginaAtual();
    const bool last = page == m_pages->count() - 1;
    m_title->setText(m_titles.value(page));
    m_description->setText(m_descriptions.value(page));
    m_btnVoltar->setEnabled(page > 0);
    m_btnProximo->setEnabled(!last);
    m_btnConcluir->setEnabled(last);
}

void TZQFrmAssistente::Executando(bool running)
{
    if (running) {
        for (QPushButton *b : {m_btnVoltar, m_btnProximo, m_btnConcluir, m_btnCancelar})
            b->setEnabled(false);
    } else {
        m_btnCancelar->setEnabled(true);
        atualizarBotoes();
    }
}
