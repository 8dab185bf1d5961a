-- Dovrana: schema of a workstation's own database (scratch and report staging tables),
-- and the rows every workstation has. Load it into the selected workstation database.
-- Every statement can be run again without harm.
SET NAMES utf8mb4;

-- The schema version the database was last brought to, one row per schema file ('servidor' for
-- this server schema, 'estacion' for the workstation's; a single machine's one database holds
-- both): the program compares it with the version it was built for when it connects. The number
-- is set by the last statement of the file.
CREATE TABLE IF NOT EXISTS version_esquema (
  base     VARCHAR(20) NOT NULL,
  version  INT NOT NULL,
  PRIMARY KEY (base)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Staging of the prescription and of the consultation sheet, filled for each print.
-- Columns a print does not set keep their default (no value).
CREATE TABLE IF NOT EXISTS consulta_rep (
  idhistoria                INT NULL DEFAULT NULL,
  nroconsulta               INT NULL DEFAULT NULL,
  tipoConsulta              VARCHAR(20) NULL DEFAULT NULL,
  fecha                     DATE NULL DEFAULT NULL,
  hora                      TIME NULL DEFAULT NULL,
  sintomas                  TEXT NULL DEFAULT NULL,
  diagnostico               TEXT NULL DEFAULT NULL,
  tratamiento               TEXT NULL DEFAULT NULL,
  diagnostico2              TEXT NULL DEFAULT NULL,
  indicaciones              TEXT NULL DEFAULT NULL,
  nombre_v                  VARCHAR(100) NULL DEFAULT NULL,
  chip_v                    VARCHAR(100) NULL DEFAULT NULL,
  sexo_v                    VARCHAR(20) NULL DEFAULT NULL,
  cedula_v                  VARCHAR(100) NULL DEFAULT NULL,
  raz_v                     VARCHAR(100) NULL DEFAULT NULL,
  espe_v                    VARCHAR(100) NULL DEFAULT NULL,
  nombre_c                  VARCHAR(255) NULL DEFAULT NULL,
  tlf_c                     VARCHAR(100) NULL DEFAULT NULL,
  nombre_usuario            VARCHAR(100) NULL DEFAULT NULL,
  profesion                 VARCHAR(100) NULL DEFAULT NULL,
  dato1                     VARCHAR(50) NULL DEFAULT NULL,
  dato2                     VARCHAR(50) NULL DEFAULT NULL,
  nombre_recordatorio       VARCHAR(255) NULL DEFAULT NULL,
  descripcion_recordatorio  VARCHAR(255) NULL DEFAULT NULL,
  fecha_recordatorio        VARCHAR(20) NULL DEFAULT NULL,
  status_recordatorio       VARCHAR(20) NULL DEFAULT NULL,
  nrorecordatorio           INT NULL DEFAULT NULL,
  fecha2_recordatorio       VARCHAR(20) NULL DEFAULT NULL,
  recipe                    TEXT NULL DEFAULT NULL,
  direccion                 TEXT NULL DEFAULT NULL,
  recomendacion             TEXT NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Staging of the grooming sheet: exactly one row, overwritten by every print.
-- p1 to p6 are SI or NO for the six services, t1 to t8 the texts describing the cut.
CREATE TABLE IF NOT EXISTS rpt_peluqueria (
  p1  VARCHAR(2) NULL DEFAULT 'NO',
  p2  VARCHAR(2) NULL DEFAULT 'NO',
  p3  VARCHAR(2) NULL DEFAULT 'NO',
  p4  VARCHAR(2) NULL DEFAULT 'NO',
  p5  VARCHAR(2) NULL DEFAULT 'NO',
  p6  VARCHAR(2) NULL DEFAULT 'NO',
  t1  VARCHAR(45) NULL DEFAULT '',
  t2  VARCHAR(45) NULL DEFAULT '',
  t3  VARCHAR(45) NULL DEFAULT '',
  t4  VARCHAR(45) NULL DEFAULT '',
  t5  VARCHAR(45) NULL DEFAULT '',
  t6  VARCHAR(45) NULL DEFAULT '',
  t7  VARCHAR(100) NULL DEFAULT '',
  t8  VARCHAR(450) NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Staging of the vaccination certificate. Every column holds the text of a box,
-- dates as DD/MM/YYYY.
CREATE TABLE IF NOT EXISTS rpt_vacunas (
  mascota      VARCHAR(100) NULL DEFAULT NULL,
  especie      VARCHAR(100) NULL DEFAULT NULL,
  raza         VARCHAR(100) NULL DEFAULT NULL,
  sexo         VARCHAR(20) NULL DEFAULT NULL,
  color        VARCHAR(100) NULL DEFAULT NULL,
  fnacimiento  VARCHAR(20) NULL DEFAULT NULL,
  propietario  VARCHAR(255) NULL DEFAULT NULL,
  direccion    TEXT NULL DEFAULT NULL,
  telefonos    VARCHAR(100) NULL DEFAULT NULL,
  correo       VARCHAR(100) NULL DEFAULT NULL,
  vacuna       VARCHAR(255) NULL DEFAULT NULL,
  fecha        VARCHAR(20) NULL DEFAULT NULL,
  fechav       VARCHAR(20) NULL DEFAULT NULL,
  veterinario  VARCHAR(100) NULL DEFAULT NULL,
  profesion    VARCHAR(100) NULL DEFAULT NULL,
  dato1        VARCHAR(50) NULL DEFAULT NULL,
  dato2        VARCHAR(50) NULL DEFAULT NULL,
  peso         VARCHAR(50) NULL DEFAULT NULL,
  placa        VARCHAR(100) NULL DEFAULT NULL,
  historia     VARCHAR(50) NULL DEFAULT NULL,
  edad         VARCHAR(100) NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Staging of the stock list and of the products-sold list. categoria is set by the stock list only.
CREATE TABLE IF NOT EXISTS RPT_venta_productos (
  cod_producto     VARCHAR(100) NULL DEFAULT NULL,
  nombre_producto  VARCHAR(255) NULL DEFAULT NULL,
  precio           DECIMAL(20,6) NULL DEFAULT NULL,
  cantidad         DECIMAL(14,3) NULL DEFAULT NULL,
  fecha            DATE NULL DEFAULT NULL,
  fecha_inicio     VARCHAR(20) NULL DEFAULT NULL,
  fecha_final      VARCHAR(20) NULL DEFAULT NULL,
  categoria        VARCHAR(255) NULL DEFAULT NULL,
  monto            DECIMAL(20,6) NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- A workstation database made before: what each product sold was sold for.
ALTER TABLE RPT_venta_productos ADD COLUMN IF NOT EXISTS monto DECIMAL(20,6) NULL DEFAULT NULL;
-- The stock list's first page is read in the order it is shown by this index.
ALTER TABLE RPT_venta_productos ADD INDEX IF NOT EXISTS ix_rpt_venta_productos_categoria_nombre (categoria, nombre_producto);

-- Staging of the service-provider commission report.
CREATE TABLE IF NOT EXISTS rpt_servicios_proveedores (
  nu_factura    INT NULL DEFAULT NULL,
  fecha         DATE NULL DEFAULT NULL,
  cantidad      DECIMAL(14,3) NULL DEFAULT NULL,
  producto      VARCHAR(255) NULL DEFAULT NULL,
  facturado     DECIMAL(20,6) NULL DEFAULT NULL,
  apagar        DECIMAL(20,6) NULL DEFAULT NULL,
  usuario       VARCHAR(100) NULL DEFAULT NULL,
  mascota       VARCHAR(100) NULL DEFAULT NULL,
  fecha_inicio  VARCHAR(20) NULL DEFAULT NULL,
  fecha_final   VARCHAR(20) NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Staging of the sales-by-group chart.
CREATE TABLE IF NOT EXISTS rpt_grafico (
  monto         DECIMAL(20,6) NULL DEFAULT NULL,
  categoria     VARCHAR(255) NULL DEFAULT NULL,
  fecha_inicio  VARCHAR(20) NULL DEFAULT NULL,
  fecha_final   VARCHAR(20) NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Staging of the diagnosis form. The table name is spelt so on purpose.
CREATE TABLE IF NOT EXISTS rpt_formato_diagnositco (
  mascota           VARCHAR(100) NULL DEFAULT NULL,
  cliente_nombre    VARCHAR(255) NULL DEFAULT NULL,
  cliente_apellido  VARCHAR(100) NULL DEFAULT NULL,
  cliente_cedula    VARCHAR(50) NULL DEFAULT NULL,
  sexo              VARCHAR(20) NULL DEFAULT NULL,
  edad              VARCHAR(100) NULL DEFAULT NULL,
  medico            VARCHAR(100) NULL DEFAULT NULL,
  motivo            TEXT NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Staging of both VAT books (purchases and sales). The document numbers are texts so that
-- they take the purchase book's texts and the sales book's numbers alike.
CREATE TABLE IF NOT EXISTS rpt_libro_compras (
  proveedor         VARCHAR(255) NULL DEFAULT NULL,
  tipo_transaccion  VARCHAR(45) NULL DEFAULT NULL,
  fecha             DATE NULL DEFAULT NULL,
  nu_operacion      VARCHAR(50) NULL DEFAULT NULL,
  nu_factura        VARCHAR(50) NULL DEFAULT NULL,
  nu_control        VARCHAR(50) NULL DEFAULT NULL,
  nu_nota_debito    VARCHAR(50) NULL DEFAULT NULL,
  nu_nota_credito   VARCHAR(50) NULL DEFAULT NULL,
  compras_internas  DECIMAL(20,6) NULL DEFAULT NULL,
  monto             DECIMAL(20,6) NULL DEFAULT NULL,
  base_imponible    DECIMAL(20,6) NULL DEFAULT NULL,
  alicuota          DECIMAL(9,4) NULL DEFAULT NULL,
  impuesto_iva      DECIMAL(20,6) NULL DEFAULT NULL,
  fecha_inicio      DATE NULL DEFAULT NULL,
  fecha_final       VARCHAR(20) NULL DEFAULT NULL,
  rif               VARCHAR(50) NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Staging of the stock journal report.
CREATE TABLE IF NOT EXISTS rpt_inventariofiscal (
  producto      VARCHAR(255) NULL DEFAULT NULL,
  cantidad      DECIMAL(14,3) NULL DEFAULT NULL,
  entrada       VARCHAR(5) NULL DEFAULT NULL,
  salida        VARCHAR(5) NULL DEFAULT NULL,
  total         DECIMAL(14,3) NULL DEFAULT NULL,
  costo         DECIMAL(20,6) NULL DEFAULT NULL,
  fecha         DATE NULL DEFAULT NULL,
  fecha_inicio  VARCHAR(20) NULL DEFAULT NULL,
  fecha_final   VARCHAR(20) NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Staging of the real stock report.
CREATE TABLE IF NOT EXISTS rpt_inventario_real (
  codigo           VARCHAR(100) NULL DEFAULT NULL,
  nombre_producto  VARCHAR(255) NULL DEFAULT NULL,
  categoria        VARCHAR(255) NULL DEFAULT NULL,
  cantidad         DECIMAL(14,3) NULL DEFAULT NULL,
  costo            DECIMAL(20,6) NULL DEFAULT NULL,
  empresa          VARCHAR(100) NULL DEFAULT NULL,
  rif              VARCHAR(50) NULL DEFAULT NULL,
  direccion        VARCHAR(500) NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- The real stock report's first page is read in the order it is shown by this index.
ALTER TABLE rpt_inventario_real ADD INDEX IF NOT EXISTS ix_rpt_inventario_real_categoria_nombre (categoria, nombre_producto);

-- Staging of the invoices-and-payments report of a period.
CREATE TABLE IF NOT EXISTS rpt_facturas (
  nu_factura    INT NULL DEFAULT NULL,
  fecha         DATE NULL DEFAULT NULL,
  nombre        VARCHAR(255) NULL DEFAULT NULL,
  monto         DECIMAL(20,6) NULL DEFAULT NULL,
  tipo          VARCHAR(10) NULL DEFAULT NULL,
  banco         VARCHAR(100) NULL DEFAULT NULL,
  efectivo      DECIMAL(20,6) NULL DEFAULT NULL,
  cheque        DECIMAL(20,6) NULL DEFAULT NULL,
  td            DECIMAL(20,6) NULL DEFAULT NULL,
  tc            DECIMAL(20,6) NULL DEFAULT NULL,
  veterinaria   VARCHAR(100) NULL DEFAULT NULL,
  fecha_inicio  VARCHAR(20) NULL DEFAULT NULL,
  fecha_final   VARCHAR(20) NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Commission buffer of the sale in progress: one row per service line done by a provider.
-- The provider grid reads the columns by position (cantidad 4th, cod_producto 5th,
-- apagar 7th, id_usuario 8th of nine), so the row number stands first.
CREATE TABLE IF NOT EXISTS temp_servicios_proveedores (
  id_temp_servicio  INT NOT NULL AUTO_INCREMENT,
  nu_factura        INT NULL DEFAULT NULL,
  fecha             DATE NULL DEFAULT NULL,
  cantidad          DECIMAL(14,3) NULL DEFAULT NULL,
  cod_producto      VARCHAR(100) NULL DEFAULT NULL,
  facturado         DECIMAL(20,6) NULL DEFAULT NULL,
  apagar            DECIMAL(20,6) NULL DEFAULT NULL,
  id_usuario        INT NULL DEFAULT NULL,
  idmascota         INT NULL DEFAULT 0,
  ventana           VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (id_temp_servicio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- A workstation database made before the window column: brought up to date.
ALTER TABLE temp_servicios_proveedores ADD COLUMN IF NOT EXISTS ventana VARCHAR(50) NOT NULL DEFAULT '' AFTER idmascota;

-- Payment buffer of the sale in progress: one row per payment entered.
-- The payment grid reads monto as the 4th and tipo as the 8th of nine columns,
-- so the row number stands 5th.
CREATE TABLE IF NOT EXISTS temp_pagos (
  numero        VARCHAR(50) NULL DEFAULT NULL,
  banco         VARCHAR(100) NULL DEFAULT NULL,
  fecha         DATE NULL DEFAULT NULL,
  monto         DECIMAL(20,6) NULL DEFAULT NULL,
  id_temp_pago  INT NOT NULL AUTO_INCREMENT,
  nu_factura    INT NULL DEFAULT NULL,
  tipo_tarjeta  VARCHAR(45) NULL DEFAULT NULL,
  tipo          VARCHAR(10) NULL DEFAULT NULL,
  cedula        VARCHAR(50) NULL DEFAULT NULL,
  PRIMARY KEY (id_temp_pago)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The fiscal documents (invoices, credit notes) stored on the server and not
-- yet closed by the printer: a row is written before the document's commit
-- and removed once the printer has closed it, so that a workstation that
-- stopped, or whose printer refused, prints it at its next fiscal job, in the
-- order they were stored. previo is what the printer answered for its last
-- closed document when this one's sending began: a different answer naming
-- this document says the printer holds it. avisado: the clerk was told it
-- did not print. incierto: its commit's answer was lost and the server could
-- not be asked whether it holds it: the next sending asks before anything is
-- printed, and tells the clerk what it found.
CREATE TABLE IF NOT EXISTS temp_impresion_pendiente (
  id_impresion  INT NOT NULL AUTO_INCREMENT,
  tipo          VARCHAR(12) NOT NULL,
  numero        INT NOT NULL,
  id_usuario    INT NULL DEFAULT NULL,
  cedula        VARCHAR(50) NULL DEFAULT NULL,
  total         DECIMAL(20,6) NULL DEFAULT NULL,
  comandos      TEXT NOT NULL,
  previo        VARCHAR(255) NULL DEFAULT NULL,
  avisado       TINYINT NOT NULL DEFAULT 0,
  incierto      TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (id_impresion),
  UNIQUE KEY tipo_numero (tipo, numero)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
ALTER TABLE temp_impresion_pendiente ADD COLUMN IF NOT EXISTS incierto TINYINT NOT NULL DEFAULT 0 AFTER avisado;

-- Staging of the animal listing.
CREATE TABLE IF NOT EXISTS rpt_mascotas (
  idmascota         INT NULL DEFAULT NULL,
  mascota           VARCHAR(100) NULL DEFAULT NULL,
  fecha_nacimiento  DATE NULL DEFAULT NULL,
  sexo              VARCHAR(10) NULL DEFAULT NULL,
  descripcion       TEXT NULL DEFAULT NULL,
  cliente_nombre    VARCHAR(255) NULL DEFAULT NULL,
  cliente_apellido  VARCHAR(100) NULL DEFAULT NULL,
  cliente_cedula    VARCHAR(50) NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Line buffer of the documents in progress (sale, quotation or credit note): one row per line.
-- exento and base are the exempt and taxed halves of the line's subtotal (one of them has no value).
-- ventana names the document window a row belongs to: each window reads, totals and empties only
-- its own rows, in the order of id_temp_venta.
CREATE TABLE IF NOT EXISTS temp_venta (
  nu_factura       INT NULL DEFAULT NULL,
  cedula           VARCHAR(50) NULL DEFAULT NULL,
  nombre           VARCHAR(255) NULL DEFAULT NULL,
  direccion        VARCHAR(500) NULL DEFAULT NULL,
  telefono         VARCHAR(100) NULL DEFAULT NULL,
  precio           DECIMAL(20,6) NULL DEFAULT NULL,
  cod_producto     VARCHAR(100) NULL DEFAULT NULL,
  descripcion      VARCHAR(255) NULL DEFAULT NULL,
  nombre_producto  VARCHAR(255) NULL DEFAULT NULL,
  modo_pago        VARCHAR(500) NULL DEFAULT NULL,
  categoria        VARCHAR(255) NULL DEFAULT NULL,
  iva              DECIMAL(9,4) NULL DEFAULT NULL,
  cantidad         DECIMAL(14,3) NULL DEFAULT NULL,
  subtotal         DECIMAL(20,6) NULL DEFAULT NULL,
  garantia         VARCHAR(255) NULL DEFAULT NULL,
  costo            DECIMAL(20,6) NULL DEFAULT NULL,
  iva_ind          VARCHAR(10) NULL DEFAULT NULL,
  iva_ind2         DECIMAL(20,6) NULL DEFAULT NULL,
  exento           DECIMAL(20,6) NULL DEFAULT NULL,
  base             DECIMAL(20,6) NULL DEFAULT NULL,
  mascota          VARCHAR(100) NULL DEFAULT NULL,
  cheque           VARCHAR(100) NULL DEFAULT NULL,
  numero_cheque    VARCHAR(100) NULL DEFAULT NULL,
  banco            VARCHAR(100) NULL DEFAULT NULL,
  sub_final        DECIMAL(20,6) NULL DEFAULT NULL,
  iva_final        DECIMAL(20,6) NULL DEFAULT NULL,
  cpago            VARCHAR(50) NULL DEFAULT NULL,
  id_temp_venta    INT NOT NULL AUTO_INCREMENT,
  ventana          VARCHAR(50) NOT NULL DEFAULT '',
  nu_facturaporcobrar INT NULL DEFAULT NULL,
  id_facturaporcobrar INT NULL DEFAULT NULL,
  guardado         VARCHAR(120) NULL DEFAULT NULL,
  PRIMARY KEY (id_temp_venta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- A workstation database made before the row number and the window column: brought up to date,
-- its rows kept.
ALTER TABLE temp_venta ADD COLUMN IF NOT EXISTS id_temp_venta INT NOT NULL AUTO_INCREMENT PRIMARY KEY AFTER cpago;
ALTER TABLE temp_venta ADD COLUMN IF NOT EXISTS ventana VARCHAR(50) NOT NULL DEFAULT '' AFTER id_temp_venta;
ALTER TABLE temp_venta MODIFY COLUMN iva DECIMAL(9,4) NULL DEFAULT NULL;
ALTER TABLE temp_venta ADD COLUMN IF NOT EXISTS nu_facturaporcobrar INT NULL DEFAULT NULL AFTER ventana;
ALTER TABLE temp_venta ADD COLUMN IF NOT EXISTS id_facturaporcobrar INT NULL DEFAULT NULL AFTER nu_facturaporcobrar;
ALTER TABLE temp_venta ADD COLUMN IF NOT EXISTS guardado VARCHAR(40) NULL DEFAULT NULL AFTER id_facturaporcobrar;
-- Wide enough for the mark of a document whose commit's outcome is not known (its number, user,
-- total and customer key), which the window takes up again when it opens.
ALTER TABLE temp_venta MODIFY COLUMN guardado VARCHAR(120) NULL DEFAULT NULL;
-- Each window reads, totals and empties its own lines by this index, in the order added.
ALTER TABLE temp_venta ADD INDEX IF NOT EXISTS ix_temp_venta_ventana (ventana, id_temp_venta);
-- Lines of the sales window that a version without the stamp left in the buffer (a database that
-- records no schema version yet): a charged sale (cpago 'Contado') is stamped with its invoice, any
-- other line as stored by that version, since it may be a pending invoice already saved. The window
-- then holds no open sale on them until "Nueva Factura", and nothing is sold twice.
UPDATE temp_venta
  SET guardado = IF(cpago = 'Contado' AND nu_factura >= 1, CONCAT('factura ', nu_factura), 'versión anterior')
  WHERE guardado IS NULL AND ventana = 'Form_venta'
    AND NOT EXISTS (SELECT 1 FROM version_esquema WHERE base = 'estacion' AND version >= 1);

-- Invoices an older version left in its table temp_impresion_fiscal: it kept an invoice's commands
-- there from before the sale's commit and dropped them after sending, so a row left there is an
-- invoice it was sending when it stopped, which the printer may or may not hold. Each is carried,
-- once, on the upgrade of a database that records no schema version yet, as pending with previo
-- 'versión anterior': the next fiscal job asks the printer whether its last document is that
-- invoice, and sends it only if not. The old table is left as it was; nothing reads it any more.
SET @carga_impresion = IF(
  EXISTS (SELECT 1 FROM information_schema.tables
          WHERE table_schema = DATABASE() AND table_name = 'temp_impresion_fiscal')
  AND NOT EXISTS (SELECT 1 FROM version_esquema WHERE base = 'estacion' AND version >= 1),
  'INSERT IGNORE INTO temp_impresion_pendiente (tipo, numero, id_usuario, cedula, total, comandos, previo) SELECT ''factura'', nu_factura, id_usuario, cedula, total, comandos, ''versión anterior'' FROM temp_impresion_fiscal ORDER BY nu_factura',
  'DO 0');
PREPARE carga_impresion FROM @carga_impresion;
EXECUTE carga_impresion;
DEALLOCATE PREPARE carga_impresion;

-- ------------------------------------------------------------------
-- Rows every workstation has
-- ------------------------------------------------------------------

-- The one row of the grooming sheet, added only while the table is empty.
INSERT INTO rpt_peluqueria (p1, p2, p3, p4, p5, p6, t1, t2, t3, t4, t5, t6, t7, t8)
  SELECT 'NO', 'NO', 'NO', 'NO', 'NO', 'NO', '', '', '', '', '', '', '', '' FROM DUAL
  WHERE NOT EXISTS (SELECT 1 FROM rpt_peluqueria);

-- ------------------------------------------------------------------
-- Schema version: raise the number by one with every change to this file (a column, an index, a
-- table). The program is built for the number written here, and refuses its document windows on a
-- database that holds a lower one. A database already at a higher number keeps it.
-- ------------------------------------------------------------------
INSERT INTO version_esquema (base, version) VALUES ('estacion', 4) ON DUPLICATE KEY UPDATE version = GREATEST(version, VALUES(version));
