/*
 * Offers two import check boxes and explains the first with a text that depends on the year of the
 * current quarter. The constructor builds the widgets with the raw caption; FormShow() then picks
 * the rule number, the account list and the closing sentence, and fills them into the templates.
 */
#include "shell/ui/options/frm_opcao_importa.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// %RN% here and %CONTAS% below are placeholders replaced in FormShow().
const QString kCaption = QStringLiteral("Não validar alteração do 7o digíto (%RN%)");
const QString kExplicacao = QStringLiteral(
    "O entendimento de nossa equipe  é que  o 7º dígito deve ser alterado apenas para as contas de produto dos grupos "
    "3 e 4 (%CONTAS%). Esta opção possibilita que alguns clientes com entendimento divergente, possam alterar o 7º "
    "dígito nos grupos que desejam, ficando por sua conta e risco futuras críticas na ANS.");
const QString kFrase = QStringLiteral(
    " O 7º dígito deve ser obrigatóriamente: 1 - Ato Cooperativo Principal, 2 - Ato Cooperativo Auxiliar ou 7 - Ato "
    "Não Cooperado");
} // namespace

TFrmOpcaoImporta::TFrmOpcaoImporta(QWidget *parent) : TZQFrmOpcaoPagina(parent)
{
    auto *layout = new QVBoxLayout(this);
    m_chkRN322SetimoDigito = CheckBox(kCaption, QStringLiteral("RN322_7oDig"));
    m_chkRN322SetimoDigito->setObjectName(u"chkRN322SetimoDigito"_s);
    m_lblExplicacao = new QLabel(this);
    m_lblExplicacao->setObjectName(u"lblExplicacao"_s);
    m_lblExplicacao->setWordWrap(true);
    m_chkImportarSemValidarSinal = CheckBox(QStringLiteral("Importar balancete sem validar sinais das contas"),
                                            QStringLiteral("importar_sem_validar_sinal"));
    m_chkImportarSemValidarSinal->setObjectName(u"chkImportarSemValidarSinal"_s);
    layout->addWidget(m_chkRN322SetimoDigito);
    layout->addWidget(m_lblExplicacao);
    layout->addWidget(m_chkImportarSemValidarSinal);
    layout->addStretch(1);
}

void TFrmOpcaoImporta::FormShow()
{
    const TKVApplication *app = TKVApplication::GetInstance();
    // The first four characters of the quarter are its year; without a quarter the year is empty.
    const QString ano = app->HasVar(KVAppVars::IdTrimestre) ? app->GetVar(KVAppVars::IdTrimestre).toString().left(4)
                                                            : QString();
    QString rn = QStringLiteral("RN-528");
    QString contas = QStringLiteral("311, 411, 414");
    QString frase = kFrase;
    // Four-digit years sort the same as text and as numbers. An empty year sorts before "2016" and
    // so gets the oldest rule. As an example, "2018" fails the first test and passes the second:
    // RN-390, with the default accounts and the closing sentence kept.
    if (ano < u"2016") {
        rn = QStringLiteral("RN-322");
        contas = QStringLiteral("311, 313, 314, 411, 415");
        frase.clear();
    } else if (ano < u"2019") {
        rn = QStringLiteral("RN-390");
    } else if (ano < u"2022") {
        rn = QStringLiteral("RN-435");
    }
    // replace() changes the string it is called on, so it works on a copy and the template keeps
    // its placeholder.
    m_chkRN322SetimoDigito->setText(QString(kCaption).replace(QStringLiteral("%RN%"), rn));
    m_lblExplicacao->setText(QString(kExplicacao).replace(QStringLiteral("%CONTAS%"), contas) + frase);
}
