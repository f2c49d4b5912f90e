#include "periods/ui/import/zq_frm_importa_balancete_progress.h"

#include "framework/ui/kv_res.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// "###,###,###,##0" with the Brazilian thousands mark.
QString contagem(int n) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n); }
} // namespace

QStringList TZQFrmImportaBalanceteProgress::Passos()
{
    return {u"1. Importar Arquivo"_s, u"2. Identificar contas não padrão e/ou de livre utilização"_s,
            u"3. Verificar validade das contas analíticas e sintéticas"_s, u"4. Conferir Saldos"_s,
            u"5. Salvar Informações"_s};
}

TZQFrmImportaBalanceteProgress::TZQFrmImportaBalanceteProgress(QWidget *parent) : TKVFrmProgressBase(parent)
{
    setWindowTitle(u"Importa Balancete"_s);
    TitleText = u"Importa Balancete"_s;
    auto *root = new QVBoxLayout(this);
    lblTitulo = new QLabel(u"Importa Balancete"_s, this);
    QFont f = lblTitulo->font();
    f.setBold(true);
    lblTitulo->setFont(f);
    root->addWidget(lblTitulo);
    auto *grade = new QGridLayout;
    const QStringList passos = Passos();
    for (int i = 0; i < 5; ++i) {
        imgPassos[i] = new QLabel(this);
        KVRes::PrepareImage(imgPassos[i]);
        imgPassos[i]->setFixedSize(18, 18);
        lblPassos[i] = new QLabel(passos.at(i), this);
        grade->addWidget(imgPassos[i], i, 0);
        grade->addWidget(lblPassos[i], i, 1);
    }
    grade->setColumnStretch(1, 1);
    root->addLayout(grade);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(u"Verificando "_s, this));
    lblAtual = new QLabel(u"0"_s, this);
    linha->addWidget(lblAtual);
    linha->addWidget(new QLabel(u" de "_s, this));
    lblTotal = new QLabel(u"0"_s, this);
    linha->addWidget(lblTotal);
    linha->addStretch(1);
    root->addLayout(linha);
    pbProgresso = new QProgressBar(this);
    pbProgresso->setTextVisible(false);
    pbProgresso->setRange(0, 0);
    root->addWidget(pbProgresso);
    root->addStretch(1);
    if (PanelCancel)
        root->addWidget(PanelCancel);
}

void TZQFrmImportaBalanceteProgress::SetTitulo(const QString &titulo)
{
    TitleText = titulo;
    lblTitulo->setText(titulo);
}

void TZQFrmImportaBalanceteProgress::mostrarImagem(int passo, const QString &nome)
{
    if (passo < 1 || passo > 5)
        return;
    m_imagens[passo - 1] = nome;
    imgPassos[passo - 1]->setPixmap(KVRes::LoadIcon(nome).pixmap(16, 16));
}

void TZQFrmImportaBalanceteProgress::Update(TSubject *subject)
{
    if (!subject)
        return;
    const TSubjectInfo &info = subject->SubjectInfo();
    if (info.Tag != m_ultimaTag) {
        m_ultimaTag = info.Tag;
        static const char *const imagens[] = {"KV_Run16", "KV_Check16", "KV_Error16"};
        const int estado = info.Tag % 10;
        if (estado >= 0 && estado <= 2)
            mostrarImagem(info.Tag / 10, QString::fromLatin1(imagens[estado]));
    }
    if (info.Max != pbProgresso->maximum()) {
        pbProgresso->setMaximum(std::max(0, info.Max));
        lblTotal->setText(contagem(info.Max));
    }
    pbProgresso->setValue(std::clamp(info.Position, 0, pbProgresso->maximum()));
    lblAtual->setText(contagem(info.Position));
    QApplication::processEvents();
}
