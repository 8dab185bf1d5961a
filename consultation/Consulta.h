#pragma once

#include "Guarded.h"
#include "RegistroConsulta.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class AtajosConsulta;
class EdicionConsulta;
class HistorialConsultas;
class ModeloGrid;
class PanelImagenes;
class PestanaCertificado;
class PestanaGeneral;
class PestanaIdentificacion;
class PestanaPeluqueria;
class PestanaRecordatorios;
class PestanaResultados;
class QComboBox;
class QDateEdit;
class QTabWidget;

// The consultation window: the clinical history of one animal. It loads the
// animal whose number the session hands over (Id_Mascota) each time it is
// created, proposes the next consultation number and stores the visit.
// Each tab is a class of its own; the window builds and wires them, loads the
// animal and moves along the animal's earlier ones; the save, change and
// delete of a consultation are EdicionConsulta's.
class Consulta : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit Consulta(QWidget *parent = nullptr);
    ~Consulta() override;

    // Empties the window for a new consultation.
    void limpiartodo();
    // Show the current photo, the current laboratory image of the animal's lists.
    void Mostrar();
    void Mostrar_lab();
    // Loads the animal in Id_Mascota (after a pick in TextPaciente).
    void Activar_Carga_Mascota();
    // Shows the current consultation of the window's list.
    void Mostrar_Consulta();
    // Shows the consultation the waiting list handed over (Id_Consulta).
    void buscar_consultas();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Carga { Ventana, Eleccion, Nuevo };

    void construirBotones();
    void construirIdentificacion(QWidget *tab);
    void construirGeneral(QWidget *tab);
    void construirImagenes(QWidget *tab);
    void construirLaboratorioImagenes(QWidget *tab);
    void construirResumen(QWidget *tab);
    void construirRecordatorios(QWidget *tab);
    void construirPeluqueria(QWidget *tab);
    void construirCertificado(QWidget *tab);
    void construirResultados(QWidget *tab);
    void construirPaciente();

    void cargar();
    // The animal load; false when it ended early (no header, a database error).
    bool cargarMascota(Carga uso, int idMascota);
    // The reminder grid read again; a failure is told.
    void cargarRecordatorios();
    // "Nuevo": a new visit of the window's animal; asks first when the
    // record holds typed work.
    void nuevo();
    // A clean new visit of the window's animal, its list read again.
    void nuevaVisita();
    // The saved consultation of that key shown as a browsed one (the list
    // read again, so Siguiente and Anterior reach it), or a clean new visit
    // when it cannot be shown.
    void mostrarGuardada(int idConsulta);
    // What the record held when last loaded, shown or emptied.
    void recordarHuella();
    void listarMascotas();
    void elegirMascota(int index);
    void cerrar();

    QTabWidget *Tabs_Consulta;
    QComboBox *TextPaciente;
    QDateEdit *TextFechaConsulta;

    PestanaIdentificacion *m_id = nullptr;
    AtajosConsulta *m_atajos = nullptr;
    PestanaGeneral *m_general = nullptr;
    PanelImagenes *m_panelFotos = nullptr;
    PanelImagenes *m_panelLab = nullptr;
    ModeloGrid *m_resumen = nullptr;
    PestanaRecordatorios *m_recordatorios = nullptr;
    PestanaPeluqueria *m_peluqueria = nullptr;
    PestanaCertificado *m_certificado = nullptr;
    PestanaResultados *m_resultados = nullptr;
    std::unique_ptr<RegistroConsulta> m_registro; // the boxes of the record, across the tabs
    HistorialConsultas *m_historial = nullptr;    // the animal's stored consultations
    std::unique_ptr<EdicionConsulta> m_edicion;   // the save, change and delete
    QStringList m_huella;                         // the record as loaded, shown or emptied
};
