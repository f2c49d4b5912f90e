#pragma once
// The frame of a quarter's grid section window: the "Imprimir" action, the tool bar on
// top, grids following the quadro's models with the window's actions in their pop-up
// menus, and the status bar with the input colour at the bottom. Each window keeps its
// own actions, columns and what it adds between.
#include "entities/quadros/quadro_valor.h"
#include "financial/ui/frm_quadro_view.h"

#include <initializer_list>
#include <memory>

class QAction;
class QToolBar;
class QVBoxLayout;
class TKVGridView;

class TFrmQuadroSecaoView : public TFrmQuadroView {
    Q_OBJECT
public:
    virtual void alImprimirExecute() = 0;

protected:
    explicit TFrmQuadroSecaoView(QWidget *parent = nullptr);

    QVBoxLayout *Raiz() const { return m_raiz; }
    QAction *AcaoImprimir() const { return m_alImprimir; }
    // The tool bar (barTools) with the actions, nullptr starting a group; next in the layout.
    QToolBar *MontarBarra(std::initializer_list<QAction *> acoes);
    // A grid on modelo, whose refusals the window reports; the caller places it.
    TKVGridView *
    CriarGrade(const QString &nome, bool comBandas, TQuadroGradeModel *modelo, std::initializer_list<QAction *> menu);
    // The status bar, last in the layout.
    void MontarRodape();

private:
    QVBoxLayout *m_raiz = nullptr;
    QAction *m_alImprimir = nullptr;
};

// A section window owning the quadro of the current operator and quarter, read again
// whenever the window reloads.
template <class TQuadro>
class TFrmQuadroTrimestreView : public TFrmQuadroSecaoView {
public:
    TQuadro &Quadro() { return *m_quadro; }

protected:
    explicit TFrmQuadroTrimestreView(QWidget *parent)
        : TFrmQuadroSecaoView(parent),
          m_quadro(std::make_unique<TQuadro>(QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual()))
    {
    }
    void LerQuadro() override { m_quadro->Carregar(); }

private:
    std::unique_ptr<TQuadro> m_quadro;
};
