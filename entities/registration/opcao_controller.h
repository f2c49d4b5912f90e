#pragma once
// What the monthly edition reads of the quarterly options: the visual theme.
#include <QString>
#include <memory>

class IOpcaoController {
public:
    virtual ~IOpcaoController() = default;
    virtual QString GetTemaAtual() = 0;
    virtual QString GetUltimaCompetenciaId() = 0;
};

class TOpcaoController : public IOpcaoController {
public:
    static std::shared_ptr<IOpcaoController> New();
    // Tema of the options row of the current operator and quarter; empty without one.
    QString GetTemaAtual() override;
    // Always empty.
    QString GetUltimaCompetenciaId() override { return QString(); }
};
