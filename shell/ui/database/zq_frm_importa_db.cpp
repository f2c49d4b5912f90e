/*
 * Runs a three-step wizard that copies chosen operator-and-quarter pairs from another database
 * file. PodeAvancar guards the steps: on the first page it checks the file and has carregarPares
 * fill the grid, on the second it demands at least one marked row. Concluir then hands the file,
 * the replace option and the marked pairs to the engine and runs the import in the same call.
 * While that runs, the window is registered as the engine's observer, and Update turns the
 * reported positions into the two progress bars.
 */
#include "shell/ui/database/zq_frm_importa_db.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_info.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "database/kv_backup.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Lays the characters of value over the # places of mask and copies the other mask characters as
// they are. With "####/##", "202401" gives "2024/01": four digits, the slash, then the last two. A
// short value stops the mask where it ends, so "2024" gets no trailing slash, and an empty one
// stays empty.
QString masked(const QString &value, const QString &mask)
{
    QString out;
    int i = 0;
    for (QChar m : mask) {
        if (i >= value.size())
            break;
        out += m == QLatin1Char('#') ? value.at(i++) : m;
    }
    // Characters beyond the last # are appended unmasked, so a value that is too long is shown
    // whole instead of being cut.
    return out + value.mid(i);
}
} // namespace

// The pages are added in the order PodeAvancar numbers them: 0 is the file, 1 the grid. Adding or
// moving a page means changing those tests and the IrPara calls as well.
TZQFrmImportaDB::TZQFrmImportaDB(QWidget *parent) : TZQFrmAssistente(parent), m_engine(std::make_unique<TZQImportaDB>())
{
    TZQAppInfo info;
    setWindowTitle(QStringLiteral("Importar de outro banco de dados ") + info.AppName());
    m_edtArquivo = AdicionarPaginaArquivo(
        QStringLiteral("Bem Vindo"),
        QStringLiteral("Este assistente importa as informações de outro banco de dados do ") + info.AppName(),
        QStringLiteral("Informe o local onde encontra-se o Banco de Dados"),
        [this](const QString &current) {
            // The dialog callback runs long after the constructor has returned, so it builds its
            // own TZQAppInfo instead of capturing the local one by reference.
            TZQAppInfo appInfo;
            return KVUserInterface::Current().OpenDialog(appInfo.GetFilterDBDefault(),
                                                         appInfo.DBInfo()->DBDefaultExtension(),
                                                         QString(),
                                                         windowTitle(),
                                                         current);
        });
    m_edtArquivo->setObjectName(u"edtArquivo"_s);

    QWidget *p2 = AdicionarPagina(QStringLiteral("Marcar Trimestres"),
                                  QStringLiteral("Marque os Trimestres que deseja importar"));
    auto *l2 = new QVBoxLayout(p2);
    m_grid = new QTableWidget(0, 5, p2);
    m_grid->setObjectName(u"grid"_s);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Importar"),
                                       QStringLiteral("Registro ANS"),
                                       info.CompetenciaTexto(),
                                       QStringLiteral("Nome Operadora"),
                                       QStringLiteral("CNPJ")});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // This stops typing into the cells only; the check boxes in the first column still toggle,
    // because that depends on the item flags set in carregarPares.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l2->addWidget(m_grid, 1);
    m_chkTodos = new QCheckBox(QStringLiteral("(Todos)"), p2);
    m_chkTodos->setObjectName(u"chkTodos"_s);
    m_chkSubstituir = new QCheckBox(QStringLiteral("Substituir se já existir a Operadora e ") + info.CompetenciaTexto(),
                                    p2);
    m_chkSubstituir->setObjectName(u"chkSubstituir"_s);
    l2->addWidget(m_chkTodos);
    l2->addWidget(m_chkSubstituir);

    m_progressPanel = new QWidget(this);
    auto *pl = new QVBoxLayout(m_progressPanel);
    pl->addWidget(new QLabel(QStringLiteral("Importando ") + info.AppName(), m_progressPanel));
    m_varText = new QLabel(QStringLiteral("Operadora / Trimestre "), m_progressPanel);
    m_bar = new QProgressBar(m_progressPanel);
    m_globalBar = new QProgressBar(m_progressPanel);
    pl->addWidget(m_varText);
    pl->addWidget(m_bar);
    pl->addWidget(new QLabel(QStringLiteral("Percentual Global"), m_progressPanel));
    pl->addWidget(m_globalBar);
    m_lblConcluir = AdicionarPaginaConcluir(QStringLiteral("Clique no botão Concluir para importar os dados"),
                                            QStringLiteral("Clique em Concluir"),
                                            m_progressPanel);
    IrPara(0);
    m_edtArquivo->setFocus();

    // Copies the state of the box to every row, so clearing it also clears rows that were marked
    // by hand.
    connect(m_chkTodos, &QCheckBox::toggled, this, [this](bool on) {
        for (int r = 0; r < m_grid->rowCount(); ++r)
            m_grid->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
}

// Fills the grid from the file called name and returns false, after a warning, when the file is
// not accepted or its list cannot be read. The grid is touched only after both steps succeed, so a
// failure leaves the earlier rows in place.
bool TZQFrmImportaDB::carregarPares(const QString &name)
{
    QString reason;
    if (!TKVBackup::IsProductDatabase(name, &reason)) {
        Avisar(QStringLiteral("Banco de Dados inválido \"") + name + QStringLiteral("\".\r\n") + reason,
               QStringLiteral("Erro"));
        return false;
    }
    QList<TZQImportaDB::Par> pairs;
    try {
        pairs = TZQImportaDB::ListarOperadorasCompetencias(name);
    } catch (const EKVError &e) {
        Avisar(QStringLiteral("Não foi possível conectar ao Banco de Dados \"") + name + QStringLiteral("\".\r\n") +
                   e.message(),
               QStringLiteral("Erro"));
        return false;
    }
    // The user may come back and choose another file; without this reset its pairs would be added
    // below the old ones.
    m_grid->setRowCount(0);
    for (const auto &p : pairs) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        auto *check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        check->setCheckState(Qt::Unchecked);
        m_grid->setItem(r, 0, check);
        m_grid->setItem(r, 1, new QTableWidgetItem(p.OperadoraID));
        m_grid->item(r, 1)->setTextAlignment(Qt::AlignCenter);
        auto *q = new QTableWidgetItem(masked(p.Competencia, QStringLiteral("####/##")));
        // The cell text carries the mask's slash, so the raw value is kept beside it. Concluir
        // reads this copy, which means the engine gets "202401" and not "2024/01".
        q->setData(Qt::UserRole, p.Competencia);
        m_grid->setItem(r, 2, q);
        m_grid->setItem(r, 3, new QTableWidgetItem(p.Nome));
        m_grid->setItem(r, 4, new QTableWidgetItem(masked(p.CNPJ, QStringLiteral("##.###.###/####-##"))));
    }
    return true;
}

bool TZQFrmImportaDB::PodeAvancar(int page)
{
    if (page == 0) {
        const QString name = m_edtArquivo->text().trimmed();
        TKVApplication *app = TKVApplication::GetInstance();
        const QString open = app->HasVar(KVAppVars::NomeBancoDados) ? app->GetVar(KVAppVars::NomeBancoDados).toString()
                                                                    : QString();
        // The open name is empty when the variable is not set. Testing name first keeps an empty
        // field from matching it and sends that case to the message below.
        if (!name.isEmpty() && KVString::Equals(name, open)) {
            Avisar(QStringLiteral("O banco a ser importado não pode ser o mesmo que está sendo utilizado.\r\n") + name,
                   QStringLiteral("Erro"));
            return false;
        }
        if (name.isEmpty()) {
            Avisar(QStringLiteral("Informe o nome e local do banco de dados."), QStringLiteral("Erro"));
            return false;
        }
        if (!TKVFile::Exists(name)) {
            Avisar(QStringLiteral("O Banco de Dados '") + name + QStringLiteral("' não foi encontrado."),
                   QStringLiteral("Erro"));
            return false;
        }
        if (!carregarPares(name))
            return false;
        IrPara(1);
        // A valid database without pairs still reaches the second page, but there is nothing to
        // mark, so the way forward stays closed.
        HabilitarProximo(m_grid->rowCount() > 0);
        return false; // moved already
    }
    if (page == 1) {
        int marked = 0;
        for (int r = 0; r < m_grid->rowCount(); ++r)
            marked += m_grid->item(r, 0)->checkState() == Qt::Checked;
        if (marked == 0) {
            Avisar(QStringLiteral("Marque os Trimestres que deseja importar."), QStringLiteral("Atenção"));
            return false;
        }
    }
    return true;
}

void TZQFrmImportaDB::Update(TSubject *subject)
{
    const TSubjectInfo &info = subject->SubjectInfo();
    m_varText->setText(QStringLiteral("Operadora / Trimestre ") + info.VarText);
    // The maximum is set before the value because QProgressBar ignores a value outside its range.
    // A negative maximum becomes 0, and a range of 0 to 0 is drawn as a busy indicator.
    m_bar->setMaximum(std::max(info.Max, 0));
    m_bar->setValue(info.Position);
    m_globalBar->setMaximum(std::max(info.GlobalMax, 0));
    m_globalBar->setValue(info.GlobalPosition);
    // Importar is called directly from Concluir and occupies the window's thread, so without this
    // the bars would not be repainted until it ended.
    QApplication::processEvents();
}

void TZQFrmImportaDB::Concluir()
{
    Executando(true);
    m_progressPanel->show();
    m_lblConcluir->hide();
    // The engine lives as long as the window. After a failed run the user can press Concluir
    // again, and the pairs of the first attempt must not be sent twice.
    m_engine->LimparOperadoraCompetencia();
    m_engine->NomeDB = m_edtArquivo->text();
    m_engine->SubstituirOperadoCompetencia = m_chkSubstituir->isChecked();
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, 0)->checkState() == Qt::Checked)
            m_engine->AdicionarOperadoraCompetencia(
                {m_grid->item(r, 1)->text(), m_grid->item(r, 2)->data(Qt::UserRole).toString()});
    // The window observes the engine only during the run; the error path and the normal path both
    // detach it and end the running state before any message is shown.
    m_engine->AddObserver(this);
    bool ok = false;
    try {
        ok = m_engine->Importar();
    } catch (const EKVError &e) {
        m_engine->DeleteObserver(this);
        Executando(false);
        Avisar(QStringLiteral("Ocorreu um erro durante o processo de importação. \r\n") + e.message(),
               QStringLiteral("Erro"));
        return;
    }
    m_engine->DeleteObserver(this);
    Executando(false);
    // Only a true result is announced and closes the wizard with mrOk; after an error the wizard
    // stays open with the choices still marked.
    if (ok) {
        Avisar(QStringLiteral("O processo de Importação foi concluído com Sucesso !"), QStringLiteral("Concluído"));
        done(KVModalResult::mrOk);
    }
}
