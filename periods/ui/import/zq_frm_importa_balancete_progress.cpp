/*
 * Shows the five import steps and the count of the current one while the import engine reports to
 * it. Each report arrives in Update with a subject whose Tag names step and state; mostrarImagem
 * changes the picture, and the labels and bar follow Max and Position. Update ends by letting
 * waiting events run, so the window repaints and clicks are handled in the middle of the import.
 */
#include "periods/ui/import/zq_frm_importa_balancete_progress.h"

#include "framework/ui/kv_res.h"
#include "framework/ui/kv_widgets.h"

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

// The constructor reads five entries by position, and entry i belongs to step i + 1 of Update; a
// shorter list would fail in at().
QStringList TZQFrmImportaBalanceteProgress::Passos()
{
    return {u"1. Importar Arquivo"_s,
            u"2. Identificar contas não padrão e/ou de livre utilização"_s,
            u"3. Verificar validade das contas analíticas e sintéticas"_s,
            u"4. Conferir Saldos"_s,
            u"5. Salvar Informações"_s};
}

TZQFrmImportaBalanceteProgress::TZQFrmImportaBalanceteProgress(QWidget *parent) : TKVFrmProgressBase(parent)
{
    setWindowTitle(u"Importa Balancete"_s);
    TitleText = u"Importa Balancete"_s;
    auto *root = new QVBoxLayout(this);
    m_lblTitulo = KVWidgets::Named(new QLabel(u"Importa Balancete"_s, this), u"lblTitulo"_s);
    QFont f = m_lblTitulo->font();
    f.setBold(true);
    m_lblTitulo->setFont(f);
    root->addWidget(m_lblTitulo);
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
    m_lblAtual = KVWidgets::Named(new QLabel(u"0"_s, this), u"lblAtual"_s);
    linha->addWidget(m_lblAtual);
    linha->addWidget(new QLabel(u" de "_s, this));
    m_lblTotal = KVWidgets::Named(new QLabel(u"0"_s, this), u"lblTotal"_s);
    linha->addWidget(m_lblTotal);
    linha->addStretch(1);
    root->addLayout(linha);
    m_pbProgresso = KVWidgets::Named(new QProgressBar(this), u"pbProgresso"_s);
    m_pbProgresso->setTextVisible(false);
    // Minimum and maximum both 0 make Qt show a busy bar until a Max above 0 arrives.
    m_pbProgresso->setRange(0, 0);
    root->addWidget(m_pbProgresso);
    root->addStretch(1);
    if (m_panelCancel)
        root->addWidget(m_panelCancel);
}

void TZQFrmImportaBalanceteProgress::SetTitulo(const QString &titulo)
{
    TitleText = titulo;
    m_lblTitulo->setText(titulo);
}

void TZQFrmImportaBalanceteProgress::mostrarImagem(int passo, const QString &nome)
{
    // Steps count from 1 and the arrays from 0; a tag outside 10 to 59 gives no valid step and
    // changes no picture.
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
        // Tens are the step and units the state: 31 gives step 3 with KV_Check16, 42 gives step 4
        // with KV_Error16. Units above 2 leave the picture as it is.
        const int estado = info.Tag % 10;
        if (estado >= 0 && estado <= 2)
            mostrarImagem(info.Tag / 10, QString::fromLatin1(imagens[estado]));
    }
    if (info.Max != m_pbProgresso->maximum()) {
        m_pbProgresso->setMaximum(std::max(0, info.Max));
        m_lblTotal->setText(contagem(info.Max));
    }
    // QProgressBar ignores a value outside its range, so the position is clamped; the label still
    // shows the number as reported.
    m_pbProgresso->setValue(std::clamp(info.Position, 0, m_pbProgresso->maximum()));
    m_lblAtual->setText(contagem(info.Position));
    QApplication::processEvents();
}
