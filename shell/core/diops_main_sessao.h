#pragma once
// The main window's database and quarter sequences, without drawing: opening the last
// database at the start (or creating it at the first start), creating, opening and
// closing a file, the second copy's choice, and loading the operator and quarter.
// Questions and messages go through the framework's user-interface door; what is drawn
// and the dialogs only the window opens go through IDiopsMainJanela.
#include <QSet>
#include <QString>

class TZQMain;

// What the sequences ask of the main window.
class IDiopsMainJanela {
public:
    virtual ~IDiopsMainJanela() = default;
    // Enables the actions that need an open database and a loaded quarter.
    virtual void HabilitarAcoes(bool BancoAberto, bool TrimestreCarregado) = 0;
    // The open database file in the status bar.
    virtual void MostrarBancoDados(const QString &nome) = 0;
    // The stored theme given to the look and feel.
    virtual void ConfigurarTema() = 0;
    // The operator-and-period selection dialog; true when it was confirmed.
    virtual bool MostrarSelecao() = 0;
    // The header of the current operator and quarter.
    virtual void MostrarCabecalho() = 0;
    // The navigation tree of the current quarter.
    virtual void CarregarMenu() = 0;
    // The selected section (or the start page) docked in the content area.
    virtual void AbrirQuadro() = 0;
    // The content area hidden while no database is open.
    virtual void OcultarQuadro() = 0;
};

class TDiopsMainSessao {
public:
    // Keeps both (not owned).
    TDiopsMainSessao(TZQMain &zqMain, IDiopsMainJanela &janela);

    // The start: creates the database at the first start when it is missing, reports an
    // invalid command-line file, asks for the file when the last one is gone, offers
    // another file when a second copy holds it, and connects. True when a database is
    // open and the operator and quarter may be loaded.
    bool AbrirNoInicio(bool primeiroAcesso, bool bancoValido);

    // Database sequences.
    bool ConectarBancoDados();
    bool CriarBancoDados(const QString &nomeArquivo);
    // Novo: the file the user chooses, made from the template; false when none was
    // chosen. Raises EKVError when it cannot be made, the database named as before.
    bool CriarNovoEscolhido();
    bool NovoBancoDados();
    bool AbrirArquivoBancoDados();
    // The last database is in use by another copy: asks whether to open another
    // file or create a new one; true when one of them was opened.
    bool OutroBancoDados(const QString &emUso);
    void DesconectarBancoDados();
    void FecharArquivo();

    // Operator and quarter.
    bool CarregarOperadoraTrimestre();
    bool SelecionarOperadoraCompetencia();

    // The open file belongs to another program: nothing may write into it.
    bool BancoRecusado() const { return m_bancoRecusado; }
    // Whether the "default" connection is open.
    static bool Conectado();
    // The operator and quarter the window shows; empty when none is loaded.
    QString OperadoraExibida() const { return m_operadoraExibida; }
    QString TrimestreExibido() const { return m_trimestreExibido; }
    // Nothing is shown as loaded any more.
    void EsquecerExibidos();

private:
    // Says once how the open file is guarded when it is not as it should be.
    void avisarProtecao();

    TZQMain &m_zqMain;
    IDiopsMainJanela &m_janela;
    QString m_operadoraExibida;
    QString m_trimestreExibido;
    bool m_bancoRecusado = false;
    QSet<QString> m_avisosMostrados;
};
