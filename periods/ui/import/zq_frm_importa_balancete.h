#pragma once
// "Importa Balancete": the wizard that imports the trial balance of the current
// operator and quarter from a text file, a workbook or a filed financial XML:
// the source and the file, a look at its first lines, two options, then the five
// passes of the import engine under the progress window, problems listed in the
// error window. Closes with OK only after the trial balance was saved.
#include "periods/import/importa_balancete_execucao.h"
#include "framework/ui/zq_wizard_importa_previa.h"
#include "periods/import/importa_balancete_layout.h"

#include <functional>
#include <memory>

class QCheckBox;
class QRadioButton;
class TZQFrmImportaBalanceteProgress;

class TZQFrmImportaBalancete : public TZQWizardImportaPrevia {
    Q_OBJECT
    Q_PROPERTY(QString OperadoraID MEMBER OperadoraID)
    Q_PROPERTY(QString Trimestre MEMBER Trimestre)
    Q_PROPERTY(QString Competencia MEMBER Trimestre)
    Q_PROPERTY(QString RazaoSocial MEMBER RazaoSocial)
    Q_PROPERTY(QString CNPJ MEMBER CNPJ)
    Q_PROPERTY(bool NaoValidar7oDig MEMBER NaoValidar7oDig)
    Q_PROPERTY(bool BalanceteZeroEsq MEMBER BalanceteZeroEsq)
    Q_PROPERTY(bool ZeroEsquerda MEMBER BalanceteZeroEsq)
    Q_PROPERTY(QString NomeArquivo READ NomeArquivo WRITE SetNomeArquivo)
public:
    enum Pagina { pgBemVindo, pgPreVisualizacao, pgOpcao, pgConcluir };

    explicit TZQFrmImportaBalancete(QWidget *parent = nullptr);
    ~TZQFrmImportaBalancete() override;

    QString OperadoraID;
    QString Trimestre;
    QString RazaoSocial;
    QString CNPJ;
    bool NaoValidar7oDig = false;
    bool BalanceteZeroEsq = false;
    // The edition whose trial balance the engine replaces; the error window follows it.
    TEdicaoBalancete ZQAppKey = TEdicaoBalancete::Trimestral;

    TTipoArquivo TipoArquivo() const;

    // Installation settings holding the addresses of the three layout descriptions.
    static const char *ConfiguracaoLayout(TTipoArquivo tipo);
    // "Exibir Layout" of a source: its configured description, or, without one, the
    // built-in layout window of the text and workbook files of this edition.
    void ExibirLayout(TTipoArquivo tipo) override;
    // Opens the layout description whose address the named installation setting holds;
    // says which setting is missing when it is blank.
    static void ExibirLayoutConfigurado(const char *configuracao);

    // The built-in layout window (shown when no address is configured); modal unless replaced (tests).
    std::function<void(QDialog &janela)> MostrarLayout = [](QDialog &janela) { janela.exec(); };

    // The error window of a run; modal unless replaced (tests). True when the user continued.
    std::function<bool(bool continuar)> MostrarErros;

    bool validateCurrentPage() override;
    int nextId() const override;

protected:
    void Procurar() override;
    void Concluir() override;
    // ExibirLayout of this edition, with the setting that holds the description's address.
    void ExibirLayoutDaEdicao(TTipoArquivo tipo, const char *configuracao);

    // The texts an edition of the wizard words its own way.
    QString m_filtroXML = QStringLiteral("Arquivos XML financeiro|*.xml|Todos os arquivos|*.*");
    QString m_mensagemSucesso = QStringLiteral("A importação do balancete foi concluida com sucesso");
    // Captioned its own way by the monthly edition.
    QRadioButton *m_rbXML = nullptr;

private:
    bool testarArquivo();
    bool carregarPreview();
    std::unique_ptr<TZQFrmImportaBalanceteProgress> m_progresso;
    // The engine of the run under way, for what the error window says of the file.
    const TZQImportaBalancete *m_motor = nullptr;
    QRadioButton *m_rbCSV = nullptr;
    QRadioButton *m_rbExcel = nullptr;
    QCheckBox *m_chkSubstituirDescricao = nullptr;
    QCheckBox *m_chkZerosDireita = nullptr;
};
