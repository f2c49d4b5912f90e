/*
 * Asks for one start date and stores it through TOperadoraDAL. The constructor offers the stored
 * date or, failing that, the minimum one; btnOKClick parses the text, checks it against the
 * current quarter and saves it, and closes the dialog only after all three steps went through.
 */
#include "financial/ui/coresponsibility/frm_corresponsabilidade_cedida_dt_registro.h"

#include "entities/registration/operadora_entity.h"
#include "financial/coresponsibility/corresponsabilidade_cedida_totais.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

TFrmCorresponsabilidadeCedidaDTRegistro::TFrmCorresponsabilidadeCedidaDTRegistro(QWidget *parent)
    : TKVfrmDialogWH(parent)
{
    setObjectName(u"TFrmCorresponsabilidadeCedidaDTRegistro"_s);
    setWindowTitle(u"Data início de preenchimento do quadro"_s);
    SetTextHeader(u"Neste quadro, o usuário fará o preenchimento dos valores das Corresponsabilidades Cedidas."_s);
    SetTextHeader(u"O preenchimento estará ligado à data inicial especificada diretamente no quadro"_s);
    SetTextHeader(u"e tem obrigatoriedade de no mínimo 3 meses (a partir de janeiro/2018)."_s);
    auto *form = new QFormLayout(ClientArea());
    m_edtData = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtData"_s);
    m_edtData->setInputMask(u"99/99/9999;_"_s);
    form->addRow(u"Data início de preenchimento do quadro:"_s, m_edtData);
    // An invalid date stands both for no stored date and for a failed read. Either way DataMinima
    // is offered below, so an EKVError does not keep the dialog from opening.
    QDate atual;
    try {
        atual = TOperadoraDAL().GetDataRegistroCorrespCedida();
    } catch (const EKVError &) {
        atual = QDate();
    }
    m_edtData->setText((atual.isValid() ? atual : CorrespCedidaTotais::DataMinima()).toString(u"dd/MM/yyyy"_s));
    QTimer::singleShot(0, m_edtData, qOverload<>(&QWidget::setFocus));
}

void TFrmCorresponsabilidadeCedidaDTRegistro::btnOKClick()
{
    const QString texto = m_edtData->text().trimmed();
    // Incomplete or impossible text, such as 31/02/2018, gives an invalid QDate, and
    // ValidarDataInicio is left to judge it. An empty answer from it means the date is accepted.
    const QDate data = QDate::fromString(texto, u"dd/MM/yyyy"_s);
    const QString trimestre = TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString();
    const QString erro = CorrespCedidaTotais::ValidarDataInicio(data, trimestre);
    if (!erro.isEmpty()) {
        KVWindows::MessageBox(erro, u"Data Inválida"_s, KVMsg::IconWarning);
        return;
    }
    try {
        TOperadoraDAL().SalvarDataRegistroCorrespCedida(data);
    } catch (const EKVError &e) {
        // After a failed save the dialog stays open with the typed date, so the user can try
        // again.
        KVWindows::MessageBox(e.message(), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    accept();
}
