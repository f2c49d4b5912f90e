/*
 * Asks for the start date of the movement and stores it through TOperadoraDAL. The first show
 * writes the header for the quarter and loads the stored date into a masked field. OK checks that
 * the text is a real date, then lets TMovimentacaoPESLQuadro accept or refuse it for that quarter,
 * and only then saves. The dialog ends with OK only after a successful save, which its caller
 * takes as the sign to rebuild the grid.
 */
#include "financial/ui/pesl/frm_movimentacao_pesl_dt_registro.h"

#include "entities/model/kv_entity_base.h"
#include "entities/quadros/quadro_valor.h"
#include "entities/registration/operadora_entity.h"
#include "financial/pesl/movimentacao_pesl_quadro.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_widgets.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmMovimentacaoPESLDTRegistro::TFrmMovimentacaoPESLDTRegistro(QWidget *parent)
    : TKVfrmDialogWH(parent), m_id_Trimestre(QuadroValor::TrimestreAtual())
{
    setObjectName(u"TFrmMovimentacaoPESLDTRegistro"_s);
    setWindowTitle(u"Data início de preenchimento do quadro"_s);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(new QLabel(u"Data início de preenchimento do quadro:"_s, ClientArea()));
    m_edtDTRegistro = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtDTRegistro"_s);
    // Each 9 demands a digit and the underscore marks an open position. text() leaves the open
    // positions out but keeps the slashes, so an untouched field reads "//".
    m_edtDTRegistro->setInputMask(u"99/99/9999;_"_s);
    m_edtDTRegistro->setMaximumWidth(120);
    layout->addWidget(m_edtDTRegistro);
    layout->addStretch(1);
    // Four lines of header.
    SetHeaderHeight(96);
    resize(760, 280);
}

QString TFrmMovimentacaoPESLDTRegistro::Cabecalho(const QString &trimestre)
{
    // Quarter ids have a fixed width with the year first, so comparing them as text follows time:
    // "201604" still gets "e pós", "201701" does not.
    return u"Neste quadro, o usuário fará o preenchimento dos valores atuais e retroativos dos eventos que<br>"
           u"já ocorreram e foram avisados e sua movimentação financeira na modalidade de pré "_s +
           (trimestre <= u"201604"_s ? u"e pós"_s : QString()) +
           u"<br>estabelecido. O preenchimento estará ligado à data inicial especificada diretamente no quadro<br>"
           u"e tem obrigatoriedade de no mínimo 3 meses (a partir de janeiro/2016) e no máximo 36 meses(até abril/2013)."_s;
}

void TFrmMovimentacaoPESLDTRegistro::showEvent(QShowEvent *event)
{
    // Only the first show loads the date; showing the dialog again must not replace what the user
    // has typed. The flag is set before the read, so a failed read is reported once and not
    // repeated.
    if (!m_mostrado) {
        m_mostrado = true;
        SetTextHeader(Cabecalho(m_id_Trimestre));
        try {
            const QDate data = TOperadoraDAL().GetDataRegistro();
            // Without a usable stored date the field stays blank instead of showing a placeholder
            // date.
            if (data.isValid() && !TKVTableModel::IsEmptyDate(data))
                m_edtDTRegistro->setText(data.toString(u"dd/MM/yyyy"_s));
        } catch (const std::exception &e) {
            KVUserInterface::Current().MessageBox(u"Erro ao carregar Data Inicial "_s + QString::fromUtf8(e.what()),
                                                  windowTitle(),
                                                  KVMsg::OK | KVMsg::IconWarning);
        }
    }
    TKVfrmDialogWH::showEvent(event);
    m_edtDTRegistro->setFocus();
}

void TFrmMovimentacaoPESLDTRegistro::btnOKClick()
{
    IKVUserInterface &ui = KVUserInterface::Current();
    const QString texto = m_edtDTRegistro->text();
    // Without its slashes an untouched field is empty. This tells "no date" from a wrong one such
    // as 31/02/2016, which has text but gives an invalid QDate.
    const bool vazio = QString(texto).remove(u'/').trimmed().isEmpty();
    const QDate data = QDate::fromString(texto, u"dd/MM/yyyy"_s);
    if (!vazio && !data.isValid()) {
        ui.MessageBox(u"Data inválida: "_s + texto, u"Data Inválida"_s, KVMsg::OK | KVMsg::IconWarning);
        return;
    }
    // A blank field arrives here as an invalid date: whether that is acceptable is decided by
    // RecusaDataInicio and not by this dialog. An empty answer means the date is accepted.
    const QString recusa = TMovimentacaoPESLQuadro::RecusaDataInicio(data, m_id_Trimestre);
    if (!recusa.isEmpty()) {
        ui.MessageBox(recusa, u"Data Inválida"_s, KVMsg::OK | KVMsg::IconWarning);
        return;
    }
    try {
        TOperadoraDAL().SalvarDataRegistro(data);
    } catch (const std::exception &e) {
        ui.MessageBox(QString::fromUtf8(e.what()), windowTitle(), KVMsg::OK | KVMsg::IconWarning);
        return;
    }
    // Reached only after the date is stored. Every failure above returns first and keeps the
    // dialog open with the text still in it.
    TKVfrmDialogWH::btnOKClick();
}
