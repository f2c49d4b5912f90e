/*
 * Lays out one options page as two titled sections of check boxes, built entirely in the
 * constructor with a small local helper for the titles. The options window docks this page beside
 * its tree.
 */
#include "monthly/ui/options/opcao_mensal_importacao_view.h"

#include "framework/ui/kv_widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A bold section title over a line.
void tituloOpcaoMensal(QVBoxLayout *area, QWidget *pai, const QString &texto)
{
    // Title and line take the page as parent and are freed with it, so no pointer to them is kept.
    auto *titulo = new QLabel(texto, pai);
    titulo->setStyleSheet(u"font-weight: bold;"_s);
    area->addWidget(titulo);
    auto *linha = new QFrame(pai);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    area->addWidget(linha);
}

} // namespace

TOpcaoMensalImportacaoView::TOpcaoMensalImportacaoView(QWidget *parent) : TKVfrmForm(parent)
{
    setObjectName(u"TOpcaoMensalImportacaoView"_s);
    setWindowTitle(u"Opção Mensal - Importação"_s);
    auto *area = new QVBoxLayout(this);
    area->setContentsMargins(12, 10, 12, 10);
    // Widgets appear in the order they are added, so each title call must come directly before the
    // boxes of its section.
    tituloOpcaoMensal(area, this, u"Importação "_s);
    m_chkImportarSemValidarSinais = KVWidgets::Named(
        new QCheckBox(u"Importar Balancete sem validar sinais das Contas "_s, this), u"chkImportarSemValidarSinais"_s);
    area->addWidget(m_chkImportarSemValidarSinais);
    area->addSpacing(10);
    tituloOpcaoMensal(area, this, u"Validação "_s);
    m_chkNaoValidarNoEnvio = KVWidgets::Named(
        new QCheckBox(u"Não validar informações durante geração e envio do XML"_s, this), u"chkNaoValidarNoEnvio"_s);
    area->addWidget(m_chkNaoValidarNoEnvio);
    m_chkValidarSaldosIniciais = KVWidgets::Named(
        new QCheckBox(u"Validar saldos iniciais com respectiva competência trimestral"_s, this),
        u"chkValidarSaldosIniciais"_s);
    area->addWidget(m_chkValidarSaldosIniciais);
    // Takes the spare height, keeping the sections together at the top when the panel is taller
    // than they are.
    area->addStretch(1);
}
