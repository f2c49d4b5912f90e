/*
 * Compacts or repairs a database file chosen by the user and reports the outcome in a memo and a
 * message box. On showing, the window proposes the file of the default connection. OK runs
 * executar, which checks the name, asks for confirmation if that file is the open database, lets
 * m_fix do the work and then reads its log. Success needs both a true result and a log without the
 * word "error"; only then does the window close with mrOk.
 */
#include "shell/ui/database/zq_frm_manutencao_db.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_info.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "database/zq_database_choice.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
int showWarning(const QString &text, const QString &caption)
{
    return KVUserInterface::Current().MessageBox(text, caption, KVMsg::OK | KVMsg::IconWarning);
}

// "12,5 MB", "840 KB", in the user's words.
QString tamanhoTexto(qint64 bytes)
{
    // The locale is fixed, so the decimal comma appears whatever the system settings are.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // From 1,048,576 bytes up the size is in MB with one decimal: 13,107,200 bytes give "12,5 MB".
    if (bytes >= 1024 * 1024)
        return br.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
    // Adding 1023 before the integer division rounds up, so a file of 1 byte shows "1 KB" and not
    // "0 KB". 860,000 bytes become 861,023 / 1024, which is "840 KB"; an empty file still shows "0
    // KB".
    return br.toString((bytes + 1023) / 1024) + QStringLiteral(" KB");
}
} // namespace

TZQFrmManutencaoDB::TZQFrmManutencaoDB(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setObjectName(QStringLiteral("TZQFrmManutencaoDB"));
    setWindowTitle(QStringLiteral("Manutenção de Banco de Dados do %appname%")
                       .replace(QStringLiteral("%appname%"), TZQAppInfo().AppName()));
    SetTextHeader(
        QStringLiteral("Esta rotina permite a compactação e reparação de banco de dados. <br> <br> A mesma deve "
                       "ser utilizada com cuidado e somente quando realmente necessária."));
    auto *layout = new QVBoxLayout(ClientArea());
    auto *group = new QGroupBox(QStringLiteral("Escolha uma das opções "), ClientArea());
    auto *gl = new QHBoxLayout(group);
    m_rbCompactar = new QRadioButton(QStringLiteral("Compactar"), group);
    m_rbCompactar->setObjectName(u"rbCompactar"_s);
    m_rbReparar = new QRadioButton(QStringLiteral("Reparar"), group);
    m_rbReparar->setObjectName(u"rbReparar"_s);
    // Radio buttons with the same parent exclude each other, so with one checked from the start
    // there is always a choice. executar relies on this: when this button is not checked, it
    // repairs.
    m_rbCompactar->setChecked(true);
    gl->addWidget(m_rbCompactar);
    gl->addWidget(m_rbReparar);
    layout->addWidget(group);
    layout->addWidget(new QLabel(QStringLiteral("Nome do Banco de Dados"), ClientArea()));
    auto *row = new QHBoxLayout;
    m_edtBanco = new QLineEdit(ClientArea());
    m_edtBanco->setObjectName(u"edtBanco"_s);
    auto *browse = new QPushButton(QStringLiteral("..."), ClientArea());
    row->addWidget(m_edtBanco, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addWidget(new QLabel(QStringLiteral("Mensagens de acompanhamento"), ClientArea()));
    m_memo = new QPlainTextEdit(ClientArea());
    m_memo->setObjectName(u"memo"_s);
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_memo, 1);
    connect(browse, &QPushButton::clicked, this, [this] {
        TZQAppInfo info;
        const QString name = KVUserInterface::Current().OpenDialog(info.GetFilterDBDialog(),
                                                                   info.DBInfo()->DBDefaultExtension(),
                                                                   QString(),
                                                                   windowTitle(),
                                                                   m_edtBanco->text());
        // An empty answer from the dialog keeps the name already in the field.
        if (!name.isEmpty())
            m_edtBanco->setText(name);
    });
}

// Every showing starts with an empty memo and the path of the default connection, replacing
// whatever was typed before. Without such a connection the field keeps its text.
void TZQFrmManutencaoDB::showEvent(QShowEvent *event)
{
    TKVfrmDialogWH::showEvent(event);
    m_memo->clear();
    if (TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("default")))
        m_edtBanco->setText(conn->Database);
}

void TZQFrmManutencaoDB::btnOKClick()
{
    // OK stays disabled for the whole run. executar opens message boxes and processes pending
    // events, and a click delivered then would otherwise start a second run inside the first. It
    // is enabled again even after a failure, so the user can retry.
    m_btnOK->setEnabled(false);
    const bool close = executar();
    m_btnOK->setEnabled(true);
    if (close)
        done(KVModalResult::mrOk);
}

// Returns true only when the operation has finished and its log is clear of errors. A rejected
// name, a declined question or a failure returns false, which keeps the window open with its
// messages.
bool TZQFrmManutencaoDB::executar()
{
    const QString name = m_edtBanco->text().trimmed();
    if (name.isEmpty()) {
        showWarning(QStringLiteral("Deve ser informado o nome do banco de dados"), QStringLiteral("Atenção"));
        return false;
    }
    if (!TKVFile::Exists(name)) {
        showWarning(QStringLiteral("O banco de dados informado é inválido. Informado:\r\n") + name,
                    QStringLiteral("Atenção"));
        return false;
    }
    // Cleared only after the name has passed its checks, so a rejected name leaves the messages of
    // the previous run readable.
    m_memo->clear();
    m_fix.SetDBConnection(TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("default")));
    const bool compactar = m_rbCompactar->isChecked();
    const QString operacao = compactar ? QStringLiteral("compactar") : QStringLiteral("reparar");
    // Asked only when the file is the database this copy has open.
    TKVConnection *aberto = TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("default"));
    // The connection must be open as well as point to the same file; a closed connection or a
    // different file goes ahead without a question.
    if (aberto && aberto->Connected() && ZQDatabaseChoice::SameFile(aberto->Database, name)) {
        const QString question =
            (compactar ? QStringLiteral("Para compactar o banco atual é necessário fechar o banco de dados")
                       : QStringLiteral("Para reparar o banco atual é necessário fechar o banco de dados")) +
            QStringLiteral("\r\n\r\nConfirma?");
        // Any answer other than Yes leaves here, before m_fix has been asked to do anything to the
        // file.
        if (KVUserInterface::Current().MessageBox(question,
                                                  compactar ? QStringLiteral("Compactar Banco")
                                                            : QStringLiteral("Reparar Banco"),
                                                  KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
            return false;
    }
    m_memo->appendPlainText(compactar ? QStringLiteral("Compactando banco de dados...")
                                      : QStringLiteral("Reparando banco de dados..."));
    // Taken before the run, because the operation may change the size; the closing text compares
    // it with the size afterwards.
    const qint64 antes = QFileInfo(name).size();
    bool ok = false;
    try {
        // Failure can arrive in two ways: an EKVError is reported at once and the log is not read,
        // while a false result goes on so that the log can be shown.
        ok = compactar ? m_fix.Compactar(name) : m_fix.Reparar(name);
    } catch (const EKVError &e) {
        showWarning(QStringLiteral("Ocorreu um erro ao tentar ") + operacao +
                        QStringLiteral(" o banco de dados\r\n\r\n") + e.message(),
                    QStringLiteral("Erro ao tentar ") + operacao + QStringLiteral(" o banco de dados"));
        return false;
    }
    QString log;
    try {
        // The log is fetched after a true result too, since its text can still turn the run into a
        // failure. If it cannot be read, the run is not reported as done.
        log = m_fix.GetLog();
    } catch (const EKVError &e) {
        showWarning(e.message(), QStringLiteral("Erro ao tentar abrir arquivo de log"));
        return false;
    }
    // The tool's exit status decides; the log's own word for an error as well.
    if (!ok || log.contains(QStringLiteral("error"))) {
        // The tool's own lines stay in the memo for whoever looks into it; why, in words
        // the user can act on, in the box.
        m_memo->appendPlainText(log);
        m_memo->appendPlainText(QString());
        m_memo->appendPlainText(QStringLiteral("Processo concluído com erro."));
        showWarning(QStringLiteral("Ocorreu um erro ao tentar ") + operacao + QStringLiteral(" o banco de dados") +
                        QStringLiteral("\r\n\r\n") + m_fix.Motivo(),
                    QStringLiteral("Erro ao tentar ") + operacao + QStringLiteral(" o banco de dados"));
        return false;
    }
    const QString feito = compactar ? QStringLiteral("O banco de dados foi compactado.")
                                    : QStringLiteral("O banco de dados foi reparado.");
    // A new QFileInfo is built for the second size, so it is read from the disk again and not
    // taken from the earlier object.
    const QString tamanhos = QStringLiteral("Tamanho do arquivo: ") + tamanhoTexto(antes) + QStringLiteral(" antes, ") +
                             tamanhoTexto(QFileInfo(name).size()) + QStringLiteral(" depois.");
    m_memo->appendPlainText(feito);
    m_memo->appendPlainText(tamanhos);
    m_memo->appendPlainText(QString());
    m_memo->appendPlainText(QStringLiteral("Processo concluído."));
    // Done as asked: told as information, not as a warning.
    KVUserInterface::Current().MessageBox(
        QStringLiteral("Processo concluído.\r\n\r\n") + feito + QStringLiteral("\r\n") + tamanhos +
            QStringLiteral("\r\n\r\nBanco de dados: ") + QDir::toNativeSeparators(name),
        QStringLiteral("Processo concluído"),
        KVMsg::OK | KVMsg::IconInformation);
    // Handles pending events while btnOKClick still has OK disabled, before the true result closes
    // the window.
    QApplication::processEvents();
    return true;
}
